#!/bin/bash
# Runs a command and checks its exit status and what it wrote to standard error.
# usage: expect_run.sh STATUS STDERR-PATTERN COMMAND [ARGS...]
set -u
status=$1 pattern=$2
shift 2
err=$("$@" 2>&1 >/dev/null)
got=$?
echo "$err"
if [ "$got" != "$status" ]; then
    echo "exit status $got, expected $status" >&2
    exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$err"; then
    echo "standard error does not match: $pattern" >&2
    exit 1
fi
