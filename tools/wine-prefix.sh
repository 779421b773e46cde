#!/usr/bin/env bash
# Makes a Wine prefix that sees only the folders it is given, and maps its drives.
#
#   tools/wine-prefix.sh PREFIX [X=FOLDER ...]
#
# The prefix is made once (wineboot, about 10-30 s) and kept: later calls only remap drives.
# A fresh prefix maps Z: to / and links the user folders into the Linux home; both are
# removed, so that a program searching every drive stays inside the folders mapped here.
# Drive C: stays the prefix's own drive_c but is registered as a network drive, so that
# GetDriveTypeA does not call it fixed and a drive search passes it over. Every other drive
# letter is dropped and then mapped from the X=FOLDER arguments (letters A..Z except C);
# folders are created when missing. Wine reports a mapped folder as a fixed disk, except A:
# and B:, which it reports as removable.
#
# The environment for running programs in the prefix afterwards:
#   WINEPREFIX=PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# and wine itself started as tools/wine-start.sh starts it.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PREFIX [X=FOLDER ...]" >&2
  exit 2
fi

prefix=$(realpath -m "$1")
shift
# shellcheck source=tools/wine-start.sh
source "$(dirname "$(realpath "$0")")/wine-start.sh"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
ready="$prefix/.vt-prefix-ready"

# Raised whenever configure_prefix changes, so that older prefixes take the new settings.
settings_version=2

make_prefix() {
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  # No window is needed to make the prefix; an empty DISPLAY keeps wineboot off any X server.
  DISPLAY= wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  if [ ! -f "$prefix/system.reg" ]; then
    echo "wine-prefix: wineboot did not make $prefix" >&2
    exit 1
  fi
  # The user folders are links into the Linux home: make them plain folders.
  for link in "$prefix"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
      rm "$link"
      mkdir -p "$link"
    fi
  done
}

configure_prefix() {
  # C: is a network drive, so that no drive search walks the prefix's own system folders.
  DISPLAY= wine reg add 'HKLM\Software\Wine\Drives' /v c: /d network /f >/dev/null 2>&1
  # There is no window manager on a virtual display: Wine draws the frames and captions itself,
  # so screenshots show windows as a user sees them.
  DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  wineserver -w
  echo "$settings_version" >"$ready"
}

map_drives() {
  local link letter folder mapping
  for link in "$prefix"/dosdevices/?:; do
    [ -L "$link" ] || continue
    [ "$(basename "$link")" = "c:" ] && continue
    rm "$link"
  done
  for mapping in "$@"; do
    letter=$(printf '%s' "${mapping%%=*}" | tr 'A-Z' 'a-z')
    folder=${mapping#*=}
    if [[ ! "$letter" =~ ^[abd-z]$ ]] || [ -z "$folder" ]; then
      echo "wine-prefix: bad drive mapping '$mapping' (want X=FOLDER, X not C)" >&2
      exit 2
    fi
    mkdir -p "$folder"
    ln -sfn "$(realpath "$folder")" "$prefix/dosdevices/$letter:"
  done
}

[ -f "$prefix/system.reg" ] && [ -f "$ready" ] || make_prefix
[ "$(cat "$ready" 2>/dev/null)" = "$settings_version" ] || configure_prefix
map_drives "$@"
