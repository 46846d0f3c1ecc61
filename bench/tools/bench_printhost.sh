#!/bin/sh
# The print host printing one card as a whole process, against cp of the stream it writes,
# taken in turns in the same run; prints the median of each and their ratio (the goal: at most
# 10). Usage: bench/tools/bench_printhost.sh [BUILD_DIR] (default build/release); RUNS sets the
# number of turns (default 11).
set -eu
build=${1:-build/release}
runs=${RUNS:-11}
host="$build/bin/printhost"
[ -x "$host" ] || { echo "no print host at $host: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

# The first run installs the printer into the sandbox; the measured runs find it there.
"$host" --root "$work/root" --output "$work/card.prn" 2>/dev/null
for _ in $(seq "$runs"); do
    start=$(now)
    "$host" --root "$work/root" --output "$work/card.prn" 2>/dev/null
    printed=$(now)
    cp "$work/card.prn" "$work/copy.prn"
    copied=$(now)
    rm "$work/copy.prn"
    echo "$((printed - start)) $((copied - printed))"
done >"$work/times"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
host_ns=$(cut -d' ' -f1 "$work/times" | median)
cp_ns=$(cut -d' ' -f2 "$work/times" | median)
awk -v h="$host_ns" -v c="$cp_ns" -v n="$runs" 'BEGIN {
    printf "printhost %.1f ms, cp %.1f ms (medians of %d): ratio %.2f (limit 10)\n", h / 1e6, c / 1e6, n, h / c
}'
