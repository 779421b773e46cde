#!/usr/bin/env bash
# Saves the whole virtual display of a build tree's running wine session as a PNG file, from
# the Linux side (for scripts; tests inside the prefix use wt::SaveScreenshot).
#
#   screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR OUT.png}")
out=${2:?usage: $0 BUILD_DIR OUT.png}
display=$(cat "$build/wine-session/display")
xwd -root -silent -display "$display" | /usr/bin/convert xwd:- "png:$out"
