#!/usr/bin/env bash
# Runs one Windows program in the test prefix of a build tree, on that tree's virtual display.
#
#   wine-run.sh BUILD_DIR PROGRAM.exe [ARGS...]
#
# Used by every test that vt_wine_test adds. The session (Xvfb, wineserver) is started by the
# CTest fixture wine_session_start; without one (a test program run by hand) the program
# still runs, on $DISPLAY if set. The program's exit code is passed on, and a test program that
# ends without its GoogleTest report counts as failed.
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR PROGRAM [ARGS...]}")
shift
# shellcheck source=tools/wine-start.sh
source "$(dirname "$(realpath "$0")")/../../../tools/wine-start.sh"
# No debugger: a program that crashes ends at once with a failing exit code. Wine's error
# channel stays on, so that the test's output tells why a program could not start.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=fixme-all WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"
if [ -s "$build/wine-session/display" ]; then
  DISPLAY=$(cat "$build/wine-session/display")
  export DISPLAY
fi

# A test program writes its report only when it ends normally: without a whole report, a run
# that claims success crashed on the way.
report=""
for arg in "$@"; do
  case "$arg" in --gtest_output=xml:*) report=${arg#--gtest_output=xml:} ;; esac
done
[ -z "$report" ] || rm -f "$report"

set +e
wine "$@"
code=$?
set -e
if [ "$code" -eq 0 ] && [ -n "$report" ] && ! grep -q '</testsuites>' "$report" 2>/dev/null; then
  echo "wine-run: $1 ended without its test report: it crashed" >&2
  code=1
fi
exit "$code"
