#!/usr/bin/env bash
# Builds the programs and runs them on a scratch copy of the sample
# installation in demo/, so the bundled files never change.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-demo-XXXXXX")
cp -a "$top/demo/." "$scratch/"
export WINEPREFIX="$scratch"
export windir='c:\windows'
export ETC='c:\orvalis\etc'
export NIVEX='c:\orvalis\etc\nivex.cfg'
export TEMP='c:\temp'
export TZ=EST5EDT
echo "Sample installation copied to $scratch"

bin="$top/build/bin"
if [ -x "$bin/portswap" ]; then
  set +e
  "$bin/portswap"
  status=$?
  set -e
  echo "portswap exit status: $status (0: ports switched, 255: nothing to switch)"
  grep -n '"Contention"' "$scratch/system.reg" || true
else
  echo "portswap is not built yet."
fi

if [ ! -x "$bin/stackconf" ]; then
  echo "stackconf is not built yet."
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  (cd "$scratch/drive_c" && "$bin/stackconf") || true
else
  echo "No display: a tour of stackconf's pages under the script host instead."
  (cd "$scratch/drive_c" && ORVALIS_UI_SCRIPT="$top/tools/demo-tour.script" "$bin/stackconf" || true) |
    awk -f "$top/tools/demo-tour.awk"
fi
echo "orvsetup is not built yet."
echo "Files after the run are in $scratch"
