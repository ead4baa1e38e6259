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

# A dialog program on the screen, or without one a tour of it under the
# script host, summed up by demo-tour.awk.
run_dialog_program() {
  local program=$1 tour=$2
  if [ ! -x "$bin/$program" ]; then
    echo "$program is not built yet."
  elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    (cd "$scratch/drive_c" && "$bin/$program") || true
  else
    echo "No display: a tour of $program's pages under the script host instead."
    (cd "$scratch/drive_c" && ORVALIS_UI_SCRIPT="$top/tools/$tour" "$bin/$program" || true) |
      awk -v program="$program" -f "$top/tools/demo-tour.awk"
  fi
}
run_dialog_program stackconf demo-tour.script
run_dialog_program orvsetup demo-wizard.script
echo "The wizard's answers: $scratch/drive_c/windows/orvmain.ini"
echo "Files after the run are in $scratch"
