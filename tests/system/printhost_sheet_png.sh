#!/bin/bash
# The document sheet's pages are written as PNGs, one a page, then the colour adjustment dialog
# that the sheet opens for the gamma, and writing them changes nothing in the job: the stream is
# the one printed without them.
# usage: printhost_sheet_png.sh PRINTHOST SANDBOX
set -eu
printhost=$1 root=$2
rm -rf "$root"
mkdir -p "$root"
settings=(--zoom 80 --density 85 --tone 40 --trail-edge off --rotate180 --gamma 150)
"$printhost" --root "$root/plain" --output "$root/plain.prn" "${settings[@]}" 2>/dev/null
"$printhost" --root "$root/shown" --output "$root/shown.prn" --sheet-png "$root/sheet.png" \
    "${settings[@]}" 2>/dev/null
cmp "$root/plain.prn" "$root/shown.prn"
for page in sheet.png sheet-2.png sheet-3.png; do
    if [ "$(head -c 8 "$root/$page" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        echo "$page is not a PNG" >&2
        exit 1
    fi
done
if [ -e "$root/sheet-4.png" ]; then
    echo "more pictures than the sheet's pages and the one dialog it opened" >&2
    exit 1
fi
