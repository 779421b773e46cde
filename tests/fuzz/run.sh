#!/usr/bin/env bash
# Builds the results file fuzz target with clang's libFuzzer and the address and undefined
# behaviour sanitizers, and runs it for a fixed short time. Exits non-zero on a crash.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="$repo/build/fuzz"
seconds="${FUZZ_SECONDS:-20}"
mkdir -p "$out/corpus"

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$repo" "$repo/tests/fuzz/ResultsFileFuzz.cpp" "$repo/common/ResultsFile.cpp" \
  -o "$out/results_file_fuzz"

# Seeds: an empty record and the 23-byte example record.
printf '\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\0' > "$out/corpus/empty-record"
printf '\3\0\0\0ABC\0\0\0\0\3\0\0\0001.0\1\0\0\0\0' > "$out/corpus/example-record"

cd "$out"
./results_file_fuzz -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
  -print_final_stats=1 corpus
