#!/bin/bash
# The print host's files from the command line: the stream to standard output is the stream
# written to a file, a picture from standard input prints as the file does, a stream cut short
# names its page and still gives the complete pages, and numbered PNGs of an earlier run with
# more cards are named and left as they are.
# usage: printhost_files.sh PRINTHOST WORK-DIR
set -eu
printhost=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "$*" >&2; exit 1; }

"$printhost" --root sandbox --output card.prn --png card.png --cards 3 2>/dev/null
[ -f card-3.png ] || fail "no third card"
"$printhost" --root sandbox --output - 2>err.txt >stdout.prn
cmp -s stdout.prn <(head -c "$(stat -c %s stdout.prn)" card.prn) || fail "--output - differs"
grep -qx "card 1 of 1 printed" err.txt || fail "no progress line on standard error"

"$printhost" --root sandbox --output file.prn card.png 2>/dev/null
"$printhost" --root sandbox --output stdin.prn - <card.png 2>/dev/null
cmp -s file.prn stdin.prn || fail "the picture from standard input prints otherwise"

# Two complete pages and half of the third: the two are written, the third is named.
page=$(($(stat -c %s card.prn) / 3))
head -c $((2 * page + page / 2)) card.prn >cut.prn
set +e
err=$("$printhost" --to-png cut.prn --png again.png 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "exit status $status for a cut stream"
grep -q "cut short in page 3: .* bytes of its raster are missing" <<<"$err" || fail "$err"
[ -f again.png ] && [ -f again-2.png ] && [ ! -f again-3.png ] || fail "complete pages missing"

# One card where there were three: the earlier run's second and third PNGs are named, not
# removed.
"$printhost" --root sandbox --output card.prn --png card.png 2>err.txt
[ -f card-2.png ] && [ -f card-3.png ] || fail "the earlier run's PNGs were removed"
grep -q "card-3.png is not from this run" err.txt || fail "$(cat err.txt)"

# A run stopped by a signal leaves no partial output, no stream and no spool file.
"$printhost" --root sandbox --output stopped.prn --png stopped.png --cards 200 2>progress.txt &
pid=$!
for _ in $(seq 300); do
    grep -q "card 2 of 200 printed" progress.txt && break
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || true
leftovers=$(find . -name "*.tmp-*" -o -name "*.SPL" -o -name "stopped.prn")
[ -z "$leftovers" ] || fail "left behind: $leftovers"
# The cards printed before the signal have their PNGs, each one whole.
for png in stopped*.png; do
    [ "$(tail -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] || fail "$png is cut"
done
