#!/usr/bin/env bash
# Installs what the builds and the tests need on a fresh Debian machine: the mingw-w64 cross
# compiler, Wine, a virtual X display and the tools the tests drive it with. Skips the work
# when everything is already there.
set -euo pipefail

packages=(cmake make g++ googletest g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth
          xdotool x11-apps imagemagick clang libclang-rt-14-dev python3 sqlite3
          fonts-wine fonts-liberation)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
