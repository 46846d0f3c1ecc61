#!/bin/bash
# A card that the driver cannot print (here: its resize library does not load) is sent without
# its picture; the driver's message and the card are reported, and the print host exits with 1.
# usage: printhost_failed_card.sh PRINTHOST MODULE-DIR WORK-DIR
set -eu
printhost=$1 modules=$2 work=$3
rm -rf "$work"
mkdir -p "$work/modules"
find "$modules" -maxdepth 1 -type f -exec cp {} "$work/modules/" \;
echo "not a library" >"$work/modules/QMXV20P.dll"
set +e
err=$("$printhost" --root "$work/sandbox" --modules "$work/modules" --output "$work/card.prn" 2>&1)
status=$?
set -e
echo "$err"
[ "$status" = 1 ]
grep -q "Printer Driver Error: Printer driver : File error" <<<"$err"
grep -q "printhost: card 1 was not printed" <<<"$err"
