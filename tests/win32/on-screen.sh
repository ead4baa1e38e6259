#!/bin/sh
# Runs a Windows test program under Wine on the screen it was given
# (DISPLAY, from xvfb-run), in its own prefix: on-screen.sh <prefix> <program.exe> [args...].
# The prefix is made on first use; its wineserver is ended afterwards.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.made" ]; then
  rm -rf "$prefix"
  wine wineboot -i >/dev/null 2>&1
  # No window manager on the virtual screen: Wine draws the frames itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.made"
fi
status=0
wine "$@" || status=$?
wineserver -k 2>/dev/null || true
exit $status
