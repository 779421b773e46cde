#!/usr/bin/env bash
# Runs the registry scan benchmark under Wine and prints its figures.
#
#   bench/registry_scan/run.sh [BUILD_DIR] [BEFORE_REV]   (default build/windows, no BEFORE_REV)
#
# Builds registry_scan_bench and veltrask_testhost in BUILD_DIR (a windows preset tree) and
# runs the benchmark in a prefix of its own (BUILD_DIR/bench-prefix-registry) on a virtual
# display of its own. With BEFORE_REV (a git revision), the test host of that revision is
# built too (in BUILD_DIR/bench/before-REV, from a copy of its sources) and timed on the same
# registry, so the figures compare the scan before and after.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
before_rev=${2:-}
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target registry_scan_bench veltrask_testhost -j 4 >/dev/null

before_host=""
if [ -n "$before_rev" ]; then
  rev=$(git -C "$repo" rev-parse --short "$before_rev")
  before="$build/bench/before-$rev"
  if [ ! -f "$before/build/scanner/program/veltrask_testhost.exe" ]; then
    echo "building the test host of $rev in $before ..."
    rm -rf "$before" && mkdir -p "$before/src"
    git -C "$repo" archive "$rev" | tar -x -C "$before/src"
    # The packages that configuring downloads, from this tree's own downloads.
    if [ -d "$repo/build/_downloads" ]; then
      mkdir -p "$before/src/build" && cp -r "$repo/build/_downloads" "$before/src/build/"
    fi
    cmake -S "$before/src" -B "$before/build" \
      -DCMAKE_TOOLCHAIN_FILE="$before/src/cmake/mingw-toolchain.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$before/build" --target veltrask_testhost -j 4 >/dev/null
  fi
  before_host="$before/build/scanner/program/veltrask_testhost.exe"
fi

prefix="$build/bench-prefix-registry"
"$repo/tools/wine-prefix.sh" "$prefix" "B=$build"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# shellcheck source=tools/wine-display.sh
source "$repo/tools/wine-display.sh"
start_wine_display

relative() { realpath --relative-to="$build" "$1" | tr / '\\'; }
mkdir -p "$build/bench/work"
args=("B:\\$(relative "$build/scanner/program/veltrask_testhost.exe")"
      "B:\\$(relative "$build/bench/work")")
[ -z "$before_host" ] || args+=("B:\\$(relative "$before_host")")
wine "$build/bench/registry_scan/registry_scan_bench.exe" "${args[@]}"
