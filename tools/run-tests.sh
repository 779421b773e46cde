#!/usr/bin/env bash
# Builds both trees and runs every test: the native unit tests (with sanitizers) and the tests
# under Wine (with a prefix of their own in the build tree and a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native

# A short, fixed-time fuzz run of the results file reader.
tests/fuzz/run.sh

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
ctest --preset windows
