#!/bin/bash
# The print host touches no file it did not write: a character device, a FIFO and a symbolic
# link as outputs stay what they are (the device and the FIFO take the stream, the link's target
# is written), a directory or a socket is refused, and a user's numbered PNGs are neither
# overwritten nor removed. Every file lives in the test's own folder: the device node is made
# there with mknod.
# usage: printhost_outputs.sh PRINTHOST WORK-DIR
set -eu
printhost=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "$*" >&2; exit 1; }
# Runs the print host; its exit status in $status, its standard error in $err.
run() {
    set +e
    err=$("$printhost" --root sandbox "$@" 2>&1 >/dev/null)
    status=$?
    set -e
}
expect() {  # STATUS PATTERN
    [ "$status" = "$1" ] || fail "exit status $status, expected $1: $err"
    grep -Eq -- "$2" <<<"$err" || fail "standard error does not match $2: $err"
}

"$printhost" --root sandbox --output card.prn --png card.png 2>/dev/null
size=$(stat -c %s card.prn)

# A device node that discards what it is given (the null device's numbers), and one that is
# always full (the full device's).
mknod null c 1 3
mknod full c 1 7
run --output null --png null-card.png
expect 0 "printer data stream: null \\($size bytes\\)"
[ -c null ] || fail "the device node was replaced"
run --output full
expect 1 "^printhost: full: No space left on device$"
run --output full.prn --png full
expect 1 "^printhost: full: No space left on device$"
[ -c full ] || fail "the full device node was replaced"

# A FIFO takes the stream as its reader reads it.
mkfifo fifo
cat fifo >from-fifo.prn &
reader=$!
run --output fifo
wait "$reader"
expect 0 "printer data stream: fifo"
[ -p fifo ] || fail "the FIFO was replaced"
cmp -s from-fifo.prn card.prn || fail "the FIFO did not get the stream"

# Standard output named as a file, a pipe and a regular file.
"$printhost" --root sandbox --output /dev/stdout 2>/dev/null | cat >piped.prn
cmp -s piped.prn card.prn || fail "/dev/stdout as a pipe did not get the stream"

# A link is followed: its target is written, in the target's folder, and the link stays.
mkdir elsewhere
echo "old" >elsewhere/target.prn
ln -s elsewhere/target.prn link.prn
ln -s elsewhere/new.prn dangling.prn
run --output link.prn
expect 0 "printer data stream: link.prn"
[ -L link.prn ] || fail "the link was replaced"
cmp -s elsewhere/target.prn card.prn || fail "the link's target did not get the stream"
run --output dangling.prn
expect 0 "printer data stream: dangling.prn"
[ -L dangling.prn ] && cmp -s elsewhere/new.prn card.prn || fail "the dangling link"
[ -z "$(find . elsewhere -maxdepth 1 -name '*.tmp-*')" ] || fail "temporary files left"

# What is no file, device or FIFO is refused, and nothing is written.
mkdir folder.prn
python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("socket.prn")'
run --output folder.prn
expect 1 "^printhost: folder.prn: Is a directory$"
run --output socket.prn
expect 1 "^printhost: socket.prn: not a file, a character device or a FIFO, and not written$"
run --output null --png null --cards 2
expect 1 "null: one device, FIFO or standard output cannot take 2 PNGs"

# The user's numbered PNGs: the picture photo-2.png is printed into photo.png and left as it is,
# and photo-3.png is named, not removed.
cp card.png photo-2.png
cp card.png photo-3.png
run --output photo.prn --png photo.png photo-2.png
expect 0 "photo-3.png is not from this run"
cmp -s photo-2.png card.png && cmp -s photo-3.png card.png || fail "the user's PNGs changed"
# Two cards would write photo-2.png: refused before anything is written.
run --output two.prn --png photo.png --cards 2 photo-2.png
expect 1 "^printhost: photo-2.png: would overwrite the input photo-2.png$"
[ ! -e two.prn ] || fail "a stream was written"
# So are the PNGs of a stream: the second of three would be the stream itself.
"$printhost" --root sandbox --output three.prn --cards 3 2>/dev/null
cp three.prn t-2.png
run --to-png t-2.png --png t.png
expect 1 "^printhost: t-2.png: would overwrite the input t-2.png$"
[ ! -e t.png ] || fail "a PNG was written"
# A folder named like a numbered PNG of an earlier run does not fail a finished run.
mkdir card-2.png
run --output card.prn --png card.png
expect 0 "card-2.png is not from this run"
[ -d card-2.png ] || fail "the folder was removed"
run --output card.prn --png card.png --cards 2
expect 1 "^printhost: card-2.png: Is a directory$"
