#!/bin/bash
# The print host reads every input once: a picture from a FIFO, a process substitution or a
# piped /dev/stdin prints as the file does. What it cannot use is refused before anything is
# installed, in the words "FILE: what is wrong": a text file as the picture, a sandbox that is a
# file or (with --no-install) does not exist, a module folder without the modules, a profile
# path longer than the profile dialog takes. A picture without its end prints with a warning.
# usage: printhost_inputs.sh PRINTHOST MODULE-DIR WORK-DIR
set -eu
printhost=$1 modules=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "$*" >&2; exit 1; }
run() {
    set +e
    err=$("$printhost" "$@" 2>&1 >/dev/null)
    status=$?
    set -e
}
expect() {  # STATUS PATTERN
    [ "$status" = "$1" ] || fail "exit status $status, expected $1: $err"
    grep -Eq -- "$2" <<<"$err" || fail "standard error does not match $2: $err"
}

"$printhost" --root sandbox --output card.prn --png card.png 2>/dev/null
"$printhost" --root sandbox --output file.prn card.png 2>/dev/null

mkfifo picture.fifo
cat card.png >picture.fifo &
run --root sandbox --output fifo.prn picture.fifo
wait
expect 0 "card 1 of 1 printed"
cmp -s fifo.prn file.prn || fail "the picture from a FIFO prints otherwise"
run --root sandbox --output substituted.prn <(cat card.png)
expect 0 "card 1 of 1 printed"
cmp -s substituted.prn file.prn || fail "the picture from a process substitution prints otherwise"
cat card.png | "$printhost" --root sandbox --output piped.prn /dev/stdin 2>/dev/null
cmp -s piped.prn file.prn || fail "the picture from a piped /dev/stdin prints otherwise"
# A stream from a FIFO turns into the same PNG as from its file.
mkfifo stream.fifo
cat card.prn >stream.fifo &
run --to-png stream.fifo --png again.png
wait
expect 0 "card 1 \\(1 copy\\) -> again.png"
cmp -s again.png card.png || fail "the stream from a FIFO turns into another PNG"

# Refused before anything is installed: no sandbox folder is made.
echo "hello" >text.png
run --root new --output text.prn text.png
expect 1 "^printhost: text.png: not a PNG, JPEG or BMP file$"
[ ! -e new ] || fail "a sandbox was made for a text file"
run --root missing --no-install --output none.prn
expect 1 "^printhost: missing: no such sandbox folder"
[ ! -e missing ] || fail "--no-install made the sandbox folder"
echo "a file" >plain
run --root plain --output none.prn
expect 1 "^printhost: plain: Not a directory$"
run --root new --modules nowhere --output none.prn
expect 1 "^printhost: nowhere: No such file or directory$"
mkdir few
cp "$modules/compstui.dll" "$modules/XV20PLM.dll" few/
run --root new --modules few --output none.prn
expect 1 "^printhost: few/GD7XV20P.dll: No such file or directory$"

WINPLAT_SCRIPT=no-script.txt run --root new --output none.prn
expect 1 "^printhost: no-script.txt: No such file or directory$"

# A profile path longer than the 259 characters of the profile dialog.
long=$(printf 'p%.0s' $(seq 150))/$(printf 'q%.0s' $(seq 150))
mkdir -p "$long"
cp /usr/share/color/icc/sRGB.icc "$long/in.icc"
run --root sandbox --output long.prn --match "$long/in.icc,/usr/share/color/icc/sRGB.icc"
expect 1 "^printhost: $long/in.icc: its path .* is [0-9]+ characters long, and the profile dialog takes at most 259$"

# A PNG that ends after its pixels, without its end chunk, prints as the whole one does.
head -c $(($(stat -c %s card.png) - 12)) card.png >open.png
run --root sandbox --output open.prn open.png
expect 0 "^printhost: open.png: the PNG file ends after its pixels, without its end chunk; its picture is printed whole$"
cmp -s open.prn file.prn || fail "the PNG without its end chunk prints otherwise"
