#!/usr/bin/env bash
# Starts and ends the Wine session that the tests of one build tree share.
#
#   wine-session.sh start BUILD_DIR    (the CTest fixture test wine_session_start)
#   wine-session.sh stop BUILD_DIR     (the CTest fixture test wine_session_stop)
#
# start: a virtual X display of its own (Xvfb picks a free display number), the tree's prefix
# BUILD_DIR/wineprefix (made once, see tools/wine-prefix.sh) with its drives mapped, and one
# persistent wineserver for the whole run. stop: ends that wineserver and that Xvfb, nothing
# else. The state of a running session lives in BUILD_DIR/wine-session/.
#
# Drives of the test prefix:
#   C:  the prefix's drive_c (the marker file lives there); a network drive, so never searched
#   B:  the build tree (test programs, the programs under test, the tests' work folders);
#       removable for GetDriveTypeA, and the drive search never looks at B: anyway
#   D:, E:  empty fixed drives (BUILD_DIR/wine-session/drives/d, e) that a test fills for a
#       drive search and empties again; tests that use them take the RESOURCE_LOCK "wine_drives"
set -euo pipefail

action=${1:-}
build=$(realpath "${2:?usage: $0 start|stop BUILD_DIR}")
here=$(dirname "$(realpath "$0")")
repo=$(realpath "$here/../../..")
session="$build/wine-session"
# shellcheck source=tools/wine-start.sh
source "$repo/tools/wine-start.sh"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$session/xvfb.pid" ]; then
    local pid
    pid=$(cat "$session/xvfb.pid")
    # Only our own Xvfb: the pid must still belong to an Xvfb process.
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "Xvfb" ]; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -f "$session/xvfb.pid"
  fi
  rm -f "$session/display"
}

start_session() {
  stop_session
  mkdir -p "$session/drives/d" "$session/drives/e"
  "$repo/tools/wine-prefix.sh" "$WINEPREFIX" "B=$build" \
    "D=$session/drives/d" "E=$session/drives/e" </dev/null >"$session/prefix.log" 2>&1 || {
    cat "$session/prefix.log" >&2
    exit 1
  }

  rm -f "$session/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/displayfd" \
    </dev/null >"$session/xvfb.log" 2>&1 &
  echo $! >"$session/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$session/displayfd" ] && break
    sleep 0.1
  done
  if [ ! -s "$session/displayfd" ]; then
    echo "wine-session: Xvfb did not start (see $session/xvfb.log)" >&2
    exit 1
  fi
  echo ":$(tr -dc 0-9 <"$session/displayfd")" >"$session/display"
  export DISPLAY
  DISPLAY=$(cat "$session/display")

  # Nothing started here may keep CTest's output pipes open, or the fixture never ends.
  wineserver -p </dev/null >/dev/null 2>&1
  # The first program of a session starts Wine's services; do it here, not in a test.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # And the first window with text builds Wine's font caches: not inside a test's time limit.
  if [ -f "$build/tests/wine/harness/harness_probe.exe" ]; then
    timeout 120 "${wine_start[@]}" wine "$build/tests/wine/harness/harness_probe.exe" warmup </dev/null \
      >/dev/null 2>&1 || true
  fi
  echo "wine session: prefix $WINEPREFIX, display $DISPLAY"
}

case "$action" in
  start) start_session ;;
  stop) stop_session ;;
  *) echo "usage: $0 start|stop BUILD_DIR" >&2; exit 2 ;;
esac
