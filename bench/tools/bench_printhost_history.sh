#!/bin/bash
# A print in a sandbox that has printed many cards against a print in a fresh one: the print host
# printing one card as a whole process in each, taken in turns in the same run; prints the median
# of each and their ratio (the goal: at most 1.1, a print costing the same whatever the sandbox's
# history). Usage: bench/tools/bench_printhost_history.sh [BUILD_DIR] (default build/release);
# CARDS sets the history (default 1000 cards, one job each, printed PARALLEL at a time, default
# the number of processors), RUNS the number of turns (default 11). The time stamps are bash's
# own clock in microseconds, read without starting a process.
set -eu
build=${1:-build/release}
cards=${CARDS:-1000}
runs=${RUNS:-11}
parallel=${PARALLEL:-$(nproc)}
host="$build/bin/printhost"
[ -x "$host" ] || { echo "no print host at $host: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

print() { "$host" --root "$work/$1" --output "$work/$1.prn" 2>/dev/null; }

# Both sandboxes get the printer installed by a first print; the old one then prints its history.
print fresh
print old
seq "$cards" | xargs -P "$parallel" -I{} \
    "$host" --root "$work/old" --output "$work/history-{}.prn" 2>/dev/null
rm -f "$work"/history-*.prn

for _ in $(seq "$runs"); do
    start=${EPOCHREALTIME/./}
    print old
    middle=${EPOCHREALTIME/./}
    print fresh
    end=${EPOCHREALTIME/./}
    echo "$((middle - start)) $((end - middle))"
done >"$work/times"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
old_us=$(cut -d' ' -f1 "$work/times" | median)
fresh_us=$(cut -d' ' -f2 "$work/times" | median)
awk -v o="$old_us" -v f="$fresh_us" -v n="$runs" -v c="$cards" 'BEGIN {
    printf "after %d cards %.1f ms, fresh %.1f ms (medians of %d): ratio %.2f (limit 1.1)\n",
           c, o / 1e3, f / 1e3, n, o / f
}'
