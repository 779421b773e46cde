#!/usr/bin/env bash
# The main job: builds the Windows programs, scans a demo base folder under Wine as two
# computers, prints each results file record by record, then starts the administration program
# there, which merges both files into the results table, and prints the table.
#
# What it sets up (all under build/demo/, made afresh on every run):
#   base/              the shared folder: VELTRASK.INI and the results folder zvd
#   drive-d/           a small folder tree, the demo computer's only fixed drive D:
#   wineprefix/        a Wine prefix of its own: C: its own disk (a network drive for the drive
#                      search, so it is not walked), A: = build/demo (the base folder is
#                      A:\base), B: = the built shared folder (both programs and an empty
#                      Results.db), D: = drive-d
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

programs="$repo/build/windows/dist"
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

# shellcheck source=tools/wine-display.sh
source "$repo/tools/wine-display.sh"
start_wine_display
# The demo's hidden folder, as Windows marks it (Wine keeps the attribute beside the file).
wine cmd /c attrib +h 'D:\Hidden' >/dev/null 2>&1 || true

computer_name='HKLM\SYSTEM\CurrentControlSet\Control\ComputerName\ComputerName'
for computer in DEMO-PC1 DEMO-PC2; do
  wine reg add "$computer_name" /v ComputerName /d "$computer" /f >/dev/null 2>&1
  echo "running veltrask.exe in A:\\base as $computer ..."
  set +e
  (cd "$demo/base" && wine 'B:\veltrask.exe')
  code=$?
  set -e
  echo "veltrask.exe ended with exit code $code"
  [ "$code" -eq 0 ] || exit "$code"
done

for file in "$demo"/base/zvd/*.zvd; do
  echo "results file $(basename "$file"):"
  python3 "$repo/tools/decode-zvd.py" "$file"
done

# The administration program merges the waiting files at start. It is closed as an operator
# would close it (taskkill without /f asks its window to close) once the files are merged.
cp "$programs/Results.db" "$demo/base/Results.db"
echo "running pelvorin.exe in A:\\base ..."
(cd "$demo/base" && wine 'B:\pelvorin.exe') &
admin=$!
for _ in $(seq 300); do
  compgen -G "$demo/base/zvd/*.zvd" >/dev/null || break
  sleep 0.2
done
sleep 2
xwd -root -display "$DISPLAY" -silent | convert xwd:- "$demo/pelvorin.png" 2>/dev/null &&
  echo "screenshot of the administration program: build/demo/pelvorin.png"
wine taskkill /im pelvorin.exe >/dev/null 2>&1 || true
set +e
wait "$admin"
code=$?
set -e
echo "pelvorin.exe ended with exit code $code"
left=$(compgen -G "$demo/base/zvd/*.zvd" || true)
[ -z "$left" ] || echo "not merged: $left"

echo "the results table (A:\\base\\Results.db), in the table's order:"
sqlite3 -header -column "$demo/base/Results.db" \
  'SELECT UserName, AppMaker, AppName, Version, Verification, AppPath FROM Results ORDER BY rowid'
[ "$code" -eq 0 ]
