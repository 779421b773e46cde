#!/usr/bin/env bash
# Runs a command with its standard error, where Wine writes its debug channels for a test
# program and every program that it starts, in a log file that the test reads back; the log is
# shown on the standard error at the end, and the command's exit code passed on.
#
#   wine-errors.sh LOG COMMAND [ARGS...]
set -uo pipefail

log=${1:?usage: $0 LOG COMMAND [ARGS...]}
shift
: >"$log"
# Written straight to the file, not through a pipe: a line is in the log once its program has
# written it, so a test reads all of a program's lines as soon as the program has ended.
"$@" 2>>"$log"
code=$?
cat "$log" >&2
exit "$code"
