#!/usr/bin/env bash
# Builds and runs the native CSV export and delete-all benchmark in an optimised tree without
# sanitizers.
#
#   bench/csv_export/run.sh [BUILD_DIR] [ROWS]    (default build/bench-native 1000000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/bench-native}")
[ -f "$build/CMakeCache.txt" ] ||
  cmake --preset native -B "$build" -DCMAKE_BUILD_TYPE=Release -DVT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target csv_export_bench -j "$(nproc)" >/dev/null
"$build/bench/csv_export/csv_export_bench" "${2:-1000000}"
