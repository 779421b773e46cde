# shellcheck shell=bash
# Sourced by every script that starts Wine processes (the tests' harness, the prefix maker, the
# main job, the benchmarks): wine, wineboot and wineserver become shell functions that start
# the real commands without address-space randomisation, where the system allows it (a plain
# start otherwise). wine_start holds the command prefix, for a start through another program
# (timeout, for instance): timeout 60 "${wine_start[@]}" wine PROGRAM.exe. VT_WINE_NO_ASLR (in
# the environment of the programs started) is 1 where the system allowed it, else 0.
#
# Why: Wine's loader sits at the fixed address 0x7d000000, and there is no preloader to reserve
# the addresses that Wine needs before the kernel places the heap. When the kernel's randomised
# heap start puts the heap over the page 0x7ffe0000, Wine cannot map its shared user data there
# ("failed to map the shared user data" on its error channel) and the process ends before it
# runs any code: about one start in 7,000, seen by a parent as CreateProcess failing with
# ERROR_INTERNAL_ERROR (1359). Without randomisation the heap starts right after the loader.
# The personality is inherited, so the programs that a Windows program starts get it as well.

wine_start=()
export VT_WINE_NO_ASLR=0
if setarch "$(uname -m)" -R true >/dev/null 2>&1; then
  wine_start=(setarch "$(uname -m)" -R)
  VT_WINE_NO_ASLR=1
fi

# The command itself, found on PATH (never one of these functions), with the prefix.
wine_started() {
  if [ ${#wine_start[@]} -gt 0 ]; then "${wine_start[@]}" "$@"; else command "$@"; fi
}
wine() { wine_started wine "$@"; }
wineboot() { wine_started wineboot "$@"; }
wineserver() { wine_started wineserver "$@"; }
