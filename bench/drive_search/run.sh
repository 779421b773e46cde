#!/usr/bin/env bash
# Runs the drive search benchmark under Wine and prints its figures.
#
#   bench/drive_search/run.sh [BUILD_DIR]     (default build/windows)
#
# Builds drive_search_bench and veltrask_testhost in BUILD_DIR (a windows preset tree), makes
# (once) a tree of 120,000 files in 2,400 folders, one name in 20 ending in .exe, and a prefix
# of its own (BUILD_DIR/bench-prefix) in which that tree is the only fixed drive T:, then runs
# the benchmark on a virtual display of its own.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target drive_search_bench veltrask_testhost -j "$(nproc)" >/dev/null

tree="$build/bench/drive-tree"
if [ ! -f "$tree/.complete" ]; then
  echo "making the tree in $tree ..."
  rm -rf "$tree"
  python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
n = 0
for top in range(200):
    for sub in range(12):
        folder = os.path.join(root, "dir%03d" % top, "sub%02d" % sub)
        os.makedirs(folder)
        for f in range(50):
            n += 1
            name = ("prog%d.exe" % n) if n % 20 == 0 else ("file%d.dat" % n)
            open(os.path.join(folder, name), "w").close()
PY
  touch "$tree/.complete"
fi

prefix="$build/bench-prefix"
"$repo/tools/wine-prefix.sh" "$prefix" "B=$build" "T=$tree"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# shellcheck source=tools/wine-display.sh
source "$repo/tools/wine-display.sh"
start_wine_display

relative() { realpath --relative-to="$build" "$1" | tr / '\\'; }
mkdir -p "$build/bench/work"
wine "$build/bench/drive_search/drive_search_bench.exe" \
  "B:\\$(relative "$build/scanner/program/veltrask_testhost.exe")" 'T:\' \
  "B:\\$(relative "$build/bench/work")"
