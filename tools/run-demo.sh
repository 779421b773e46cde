#!/usr/bin/env bash
# The main job: builds the Windows programs, scans a demo base folder under Wine and prints the
# results file record by record.
#
# What it sets up (all under build/demo/, made afresh on every run):
#   base/              the shared folder: VELTRASK.INI and the results folder zvd
#   drive-d/           a small folder tree, the demo computer's only fixed drive D:
#   wineprefix/        a Wine prefix of its own: C: its own disk (a network drive for the drive
#                      search, so it is not walked), A: = build/demo (the base folder is
#                      A:\base), B: = the folder of the built programs, D: = drive-d
# The scan reads the prefix's own registry (Wine's installed software) and searches D: only.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
tools/install-deps.sh

demo="$repo/build/demo"
mkdir -p "$demo"
echo "building the Windows programs (log: build/demo/build.log) ..."
cmake --preset windows >"$demo/build.log"
cmake --build --preset windows -j "$(nproc)" >>"$demo/build.log"

programs="$repo/build/windows/scanner/program"
rm -rf "$demo/base" "$demo/drive-d"
mkdir -p "$demo/base/zvd" "$demo/drive-d/Tools/Old" "$demo/drive-d/Games" "$demo/drive-d/Hidden"
printf '[Switches]\r\nUseIgnoreList=1\r\nSearchForExe=1\r\nStealthMode=0\r\nDistribution=\r\n' \
  >"$demo/base/VELTRASK.INI"
printf '[Ignore Apps]\r\nClasses=\r\nWine=\r\n' >>"$demo/base/VELTRASK.INI"
printf '[EXE names]\r\nInternet Explorer=iexplore.exe\r\nWordpad=wordpad.exe\r\nEditor=edit.exe\r\n' \
  >>"$demo/base/VELTRASK.INI"
for f in Tools/edit.exe Tools/readme.txt Tools/Old/setup.Exe Games/chess.exe Games/chess.dat \
         Hidden/agent.exe; do
  printf 'MZ' >"$demo/drive-d/$f"
done

prefix="$demo/wineprefix"
echo "preparing the demo prefix $prefix (the first time takes a while) ..."
tools/wine-prefix.sh "$prefix" "A=$demo" "B=$programs" "D=$demo/drive-d"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

session=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" </dev/null \
  >/dev/null 2>&1 &
xvfb=$!
stop() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$session"
}
trap stop EXIT
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -dc 0-9 <"$session/display")"
wineserver -p </dev/null >/dev/null 2>&1
# The demo's hidden folder, as Windows marks it (Wine keeps the attribute beside the file).
wine cmd /c attrib +h 'D:\Hidden' >/dev/null 2>&1 || true

echo "running veltrask.exe in A:\\base ..."
set +e
(cd "$demo/base" && wine 'B:\veltrask.exe')
code=$?
set -e
echo "veltrask.exe ended with exit code $code"
[ "$code" -eq 0 ] || exit "$code"

for file in "$demo"/base/zvd/*.zvd; do
  echo "results file $(basename "$file"):"
  python3 "$repo/tools/decode-zvd.py" "$file"
done
