# Sourced by the scripts that run the programs under Wine outside CTest (the main job and the
# benchmarks): start_wine_display starts a virtual X display of its own and a persistent
# wineserver for $WINEPREFIX, exports DISPLAY, and ends both when the script exits. It brings
# in tools/wine-start.sh, so the script's own wine commands start as the tests' do.

# shellcheck source=tools/wine-start.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-start.sh"

start_wine_display() {
  _wine_display_dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$_wine_display_dir/display" \
    </dev/null >/dev/null 2>&1 &
  _wine_display_xvfb=$!
  trap stop_wine_display EXIT
  for _ in $(seq 100); do
    [ -s "$_wine_display_dir/display" ] && break
    sleep 0.1
  done
  DISPLAY=":$(tr -dc 0-9 <"$_wine_display_dir/display")"
  export DISPLAY
  wineserver -p </dev/null >/dev/null 2>&1
}

stop_wine_display() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$_wine_display_xvfb" 2>/dev/null || true
  rm -rf "$_wine_display_dir"
}
