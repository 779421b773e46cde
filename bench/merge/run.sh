#!/usr/bin/env bash
# Builds and runs the native merge benchmark in an optimised tree without sanitizers.
#
#   bench/merge/run.sh [BUILD_DIR] [FILES] [RECORDS]    (default build/bench-native 10000 300)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/bench-native}")
[ -f "$build/CMakeCache.txt" ] ||
  cmake --preset native -B "$build" -DCMAKE_BUILD_TYPE=Release -DVT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target merge_bench -j "$(nproc)" >/dev/null
"$build/bench/merge/merge_bench" "${2:-10000}" "${3:-300}"
