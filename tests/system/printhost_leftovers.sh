#!/bin/bash
# The temporary outputs that a killed print host left (named by its process id) are removed by the
# next print host that writes the same outputs, which says so; those of a print host still
# running, and files that are none of its outputs' temporaries, are kept.
# usage: printhost_leftovers.sh PRINTHOST FOLDER
set -eu
printhost=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir/tmp" "$dir/elsewhere"
sh -c 'exit 0' &
gone=$!
wait "$gone"
# A print host that waits for its picture on standard input, a pipe that this script keeps open
# and never writes, until the end.
mkfifo "$dir/picture"
exec 3<>"$dir/picture"
TMPDIR=$dir/elsewhere "$printhost" --root "$dir/sandbox" --output "$dir/other.prn" - <&3 \
    2>/dev/null &
running=$!
trap 'kill $running 2>/dev/null || true' EXIT
left=("$dir/card.prn.tmp-$gone" "$dir/card-2.png.tmp-$gone" "$dir/tmp/printhost-$gone-0.tmp")
kept=("$dir/card.prn.tmp-$running" "$dir/notes.txt.tmp-$gone" "$dir/tmp/other-$gone-0.tmp")
for file in "${left[@]}" "${kept[@]}"; do echo "half a stream" >"$file"; done
out=$(TMPDIR=$dir/tmp "$printhost" --root "$dir/sandbox" --output "$dir/card.prn" \
    --png "$dir/card.png" 2>&1)
for file in "${left[@]}"; do
    if [ -e "$file" ]; then echo "left behind: $file" >&2; exit 1; fi
    grep -qF "removed $file, left by print host $gone, which is no longer running" <<<"$out" ||
        { echo "not said: $file"$'\n'"$out" >&2; exit 1; }
done
for file in "${kept[@]}"; do
    [ -e "$file" ] || { echo "removed: $file"$'\n'"$out" >&2; exit 1; }
done
[ -s "$dir/card.prn" ]
