#!/usr/bin/env bash
# Times pelvorin.exe's start under Wine with N results files of R findings waiting (10,000 x
# 300 by default): from the process's start to its main window on screen (the merge runs
# before the window is shown), against merge_reference.exe inserting the same rows with one
# prepared statement in one transaction, with the same SQLite build, in the same prefix.
# Prints rows per second of both, their ratio (target at least 0.5) and pelvorin's peak memory.
#
#   bench/merge/run-wine.sh [BUILD_DIR] [FILES] [RECORDS]     (default build/windows 10000 300)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
files=${2:-10000}
records=${3:-300}
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target pelvorin merge_reference empty_results_db -j "$(nproc)" >/dev/null

work="$build/bench/merge-work"
rm -rf "$work"
mkdir -p "$work/shared" "$work/reference"
cp "$build/db/empty/Results.db" "$work/shared/Results.db"
cp "$build/db/empty/Results.db" "$work/reference/Results.db"

prefix="$build/bench-prefix-merge"
"$repo/tools/wine-prefix.sh" "$prefix" "B=$build" "M=$work" >/dev/null
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# shellcheck source=tools/wine-display.sh
source "$repo/tools/wine-display.sh"
start_wine_display

reference="B:\\$(realpath --relative-to="$build" "$build/bench/merge/merge_reference.exe" | tr / '\\')"
pelvorin="B:\\$(realpath --relative-to="$build" "$build/admin/forms/pelvorin.exe" | tr / '\\')"

echo "making $files results files of $records findings ..."
wine "$reference" make 'M:\shared' "$files" "$records"

echo "starting pelvorin.exe ..."
start=$(date +%s.%N)
(cd "$work/shared" && wine "$pelvorin" >/dev/null 2>&1) &
peak_kb=0
window=""
while [ -z "$window" ]; do
  sleep 0.2
  pid=$(pgrep -f 'pelvorin.exe' | head -1 || true)
  if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${hwm:-0}" -gt "$peak_kb" ] && peak_kb=$hwm
  fi
  window=$(xdotool search --onlyvisible --name '^Veltrask Administrator$' 2>/dev/null | head -1 || true)
done
ready=$(date +%s.%N)
left=$(find "$work/shared/zvd" -name '*.zvd' | wc -l)
rows=$(sqlite3 "$work/shared/Results.db" 'SELECT count(*) FROM Results')
wineserver -k >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1

echo "reference insert ..."
read -r ref_seconds ref_rows ref_peak < <(wine "$reference" insert 'M:\reference' "$files" "$records" | tr -d '\r')

merge_seconds=$(echo "$ready - $start" | bc -l)
awk -v ms="$merge_seconds" -v mr="$rows" -v rs="$ref_seconds" -v rr="$ref_rows" \
    -v mp="$peak_kb" -v rp="$ref_peak" -v left="$left" 'BEGIN {
  printf "pelvorin.exe start to main window  %8.2f s %9d rows %10.0f rows/s  peak %6.1f MB\n", ms, mr, mr / ms, mp / 1024
  printf "reference: one INSERT, one commit  %8.2f s %9d rows %10.0f rows/s  peak %6.1f MB\n", rs, rr, rr / rs, rp
  printf "ratio merge / reference rows/s: %.2f (target >= 0.5); results files left: %d\n", (mr / ms) / (rr / rs), left
}'
rm -rf "$work"
