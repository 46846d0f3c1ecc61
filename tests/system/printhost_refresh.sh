#!/bin/bash
# An installed driver file that differs from the build's is installed again, and the print host
# says so; a second run with nothing changed installs nothing.
# usage: printhost_refresh.sh PRINTHOST SANDBOX
set -eu
printhost=$1 root=$2
rm -rf "$root"
mkdir -p "$root"
"$printhost" --root "$root" --output "$root/card.prn" >/dev/null 2>&1
driver=$(find "$root" -name GD7XV20P.dll)
echo "changed" >>"$driver"
out=$("$printhost" --root "$root" --output "$root/card.prn" 2>&1)
grep -q "installed the driver files of \"Brelk XV20P\" again" <<<"$out"
out=$("$printhost" --root "$root" --output "$root/card.prn" 2>&1)
if grep -q "installed" <<<"$out"; then
    echo "installed again with nothing changed: $out" >&2
    exit 1
fi
