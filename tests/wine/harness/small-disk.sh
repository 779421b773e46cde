#!/usr/bin/env bash
# Mounts and unmounts a small file system for tests that must see a disk fill up.
#
#   small-disk.sh mount DIR SIZE    (a CTest fixture's setup test, e.g. SIZE 16k)
#   small-disk.sh unmount DIR       (its cleanup test)
#
# mount: DIR becomes a fresh, empty tmpfs of SIZE bytes; a mount left there by an interrupted
# run is taken off first. Mounting needs root (CI runs as root); where it is refused, DIR stays
# a plain folder and DIR.refused holds the reason, and the tests skip with it. Both commands
# succeed either way, so that the tests run and report the skip themselves.
# unmount: takes the file system off DIR; one still in use is detached at once and goes when
# its last user does (umount -l), so no mount outlives the run.
set -uo pipefail

action=${1:-}
dir=${2:?usage: $0 mount DIR SIZE | unmount DIR}

take_off() {
  if mountpoint -q "$dir" 2>/dev/null; then
    umount "$dir" 2>/dev/null || umount -l "$dir"
  fi
}

case "$action" in
  mount)
    size=${3:?usage: $0 mount DIR SIZE}
    take_off
    mkdir -p "$dir"
    rm -f "$dir.refused"
    if ! error=$(mount -t tmpfs -o "size=$size,mode=0777" vt-small-disk "$dir" 2>&1); then
      echo "mount -t tmpfs -o size=$size refused: ${error:-no reason given}" >"$dir.refused"
      cat "$dir.refused"
    else
      echo "small disk: tmpfs of $size on $dir"
    fi
    ;;
  unmount)
    take_off
    ;;
  *)
    echo "usage: $0 mount DIR SIZE | unmount DIR" >&2
    exit 2
    ;;
esac
exit 0
