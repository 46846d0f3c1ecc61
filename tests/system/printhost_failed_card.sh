#!/bin/bash
# A card that the driver cannot print (here: its resize library does not load) is sent without
# its picture; the driver's message and the card are reported, no "printed" line is, the stream
# of an earlier job is left as it was, and the print host exits with 1.
# usage: printhost_failed_card.sh PRINTHOST MODULE-DIR WORK-DIR
set -eu
printhost=$1 modules=$2 work=$3
rm -rf "$work"
mkdir -p "$work/modules"
find "$modules" -maxdepth 1 -type f -exec cp {} "$work/modules/" \;
"$printhost" --root "$work/sandbox" --modules "$work/modules" --output "$work/card.prn" 2>/dev/null
cp "$work/card.prn" "$work/good.prn"
echo "not a library" >"$work/modules/QMXV20P.dll"
set +e
err=$("$printhost" --root "$work/sandbox" --modules "$work/modules" --output "$work/card.prn" 2>&1)
status=$?
set -e
echo "$err"
[ "$status" = 1 ]
grep -q "Printer Driver Error: Printer driver : File error" <<<"$err"
grep -q "printhost: card 1 of 1 was not printed" <<<"$err"
if grep -q "card 1 of 1 printed" <<<"$err"; then exit 1; fi
grep -q "the printer data stream is not written, since a card was not printed; .*card.prn is as it was" <<<"$err"
cmp "$work/card.prn" "$work/good.prn"
[ -z "$(find "$work" -maxdepth 1 -name '*.tmp-*')" ]
