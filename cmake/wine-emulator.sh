#!/bin/sh
# Runs a Windows program of the cross build under Wine, in a prefix of the
# build folder: wine-emulator.sh <prefix> <program.exe> [args...].
# The prefix is made once (wineboot -i) under a lock, so tests started in
# parallel wait for it instead of racing to make it. Never ~/.wine.
# No screen, unless ORV_WINE_SCREEN=1: the program then runs on a virtual
# screen of its own (xvfb-run), and the prefix's wineserver (with the
# desktop made on that screen) is waited for before this ends, so the next
# screen starts afresh.
set -eu
if [ "${ORV_WINE_SCREEN:-}" = 1 ] && [ -z "${ORV_WINE_ON_SCREEN:-}" ]; then
  ORV_WINE_ON_SCREEN=1 exec xvfb-run -a sh "$0" "$@"
fi
screen=${ORV_WINE_ON_SCREEN:+$DISPLAY}
prefix=$1
shift
# Wine's server sockets in the build folder too (wine-tmp/), not in /tmp.
runtime="$(dirname "$prefix")/wine-tmp"
mkdir -p "$runtime"
export WINEPREFIX="$prefix" TMPDIR="$runtime" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.made" ]; then
    rm -rf "$prefix"
    wine wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.made"
  fi
) 9>"$prefix.lock"
if [ -z "$screen" ]; then
  exec wine "$@"
fi
export DISPLAY="$screen"
status=0
wine "$@" || status=$?
wineserver -w
exit "$status"
