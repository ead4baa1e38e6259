#!/bin/sh
# Runs a Windows program of the cross build under Wine, in the build
# folder's own prefix: wine-emulator.sh <prefix> <program.exe> [args...].
# The prefix is made once (wineboot -i) under a lock, so tests started in
# parallel wait for it instead of racing to make it. Never ~/.wine.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
exec wine "$@"
