#!/usr/bin/env bash
# The print host printing one card as a whole process, against cp of the stream it writes,
# taken in turns in the same run; prints the median of each and their ratio with its limit (the
# goal: at most 10). Each term is the time from just before its process starts to just after it
# ends, read from the shell's own clock (EPOCHREALTIME), so that no stamp of the script forks a
# process inside a term. Both run once before the timed turns, and each writes a new file in its
# term: the stream and the copy of the turn before are removed outside the terms, since freeing a
# file's blocks costs a file system mounted with discard as much as a copy. Usage:
# bench/tools/bench_printhost.sh [BUILD_DIR] (default build/release); RUNS sets the number of
# turns (default 11).
set -eu
build=${1:-build/release}
runs=${RUNS:-11}
host="$build/bin/printhost"
[ -x "$host" ] || { echo "no print host at $host: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Microseconds since the epoch, without a process of its own.
now() { stamp=${EPOCHREALTIME/[.,]/}; }

print() { "$host" --root "$work/root" --output "$work/card.prn" 2>/dev/null; }
copy() { cp "$work/card.prn" "$work/copy.prn"; }

# The first print installs the printer into the sandbox; the timed ones find it there.
print
copy
rm "$work/copy.prn"
for _ in $(seq "$runs"); do
    rm "$work/card.prn"
    now; start=$stamp
    print
    now; printed=$stamp
    copy
    now; copied=$stamp
    rm "$work/copy.prn"
    echo "$((printed - start)) $((copied - printed))"
done >"$work/times"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
host_us=$(cut -d' ' -f1 "$work/times" | median)
cp_us=$(cut -d' ' -f2 "$work/times" | median)
awk -v h="$host_us" -v c="$cp_us" -v n="$runs" 'BEGIN {
    printf "printhost %.1f ms, cp %.1f ms (medians of %d): ratio %.2f, limit 10\n", h / 1e3, c / 1e3, n, h / c
}'
