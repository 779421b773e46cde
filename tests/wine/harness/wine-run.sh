#!/usr/bin/env bash
# Runs one Windows program in the test prefix of a build tree, on that tree's virtual display.
#
#   wine-run.sh BUILD_DIR PROGRAM.exe [ARGS...]
#
# Used by every test that vt_wine_test adds. The session (Xvfb, wineserver) is started by the
# CTest fixture wine_session_start; without one (a test program run by hand) the program
# still runs, on $DISPLAY if set. The program's exit code is passed on.
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR PROGRAM [ARGS...]}")
shift
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
if [ -s "$build/wine-session/display" ]; then
  DISPLAY=$(cat "$build/wine-session/display")
  export DISPLAY
fi
exec wine "$@"
