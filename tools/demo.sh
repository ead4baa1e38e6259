#!/usr/bin/env bash
# Builds the three programs and runs them on a scratch copy of the sample
# installation in demo/, so the bundled files never change. The copy is
# removed at the end unless --keep is given.
#   tools/demo.sh [--keep]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

keep=no
for arg in "$@"; do
  case "$arg" in
    --keep) keep=yes ;;
    -h | --help)
      echo "usage: $0 [--keep]"
      echo "Runs portswap, stackconf and orvsetup on a copy of demo/; --keep leaves the copy in place."
      exit 0
      ;;
    *) echo "usage: $0 [--keep]" >&2; exit 2 ;;
  esac
done

# Only what the demo runs: the tests and benchmarks are tools/test.sh's.
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --parallel "$(nproc)" --target stackconf orvsetup portswap
bin="$top/build/bin"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-demo-XXXXXX")
cleanup() {
  if [ "$keep" = yes ]; then
    echo "The copy stays in $scratch (remove it with: rm -rf $scratch)"
    return
  fi
  # A restart accepted at Finish leaves a Wine server running in the copy.
  if command -v wineserver >/dev/null; then WINEPREFIX="$scratch" wineserver -k 2>/dev/null || true; fi
  rm -rf "$scratch"
  echo "The copy in $scratch is removed (tools/demo.sh --keep keeps it)."
}
trap cleanup EXIT

cp -a "$top/demo/." "$scratch/"
export WINEPREFIX="$scratch"
export windir='c:\windows'
export ETC='c:\orvalis\etc'
export NIVEX='c:\orvalis\etc\nivex.cfg'
export TEMP='c:\temp'
export TZ=EST5EDT
echo "Sample installation copied to $scratch"

echo
echo "== portswap: switches the serial ports' contention handler in $scratch/system.reg =="
set +e
"$bin/portswap"
status=$?
set -e
echo "portswap exit status: $status (0: ports switched, 255: nothing to switch)"
grep -n '"Contention"' "$scratch/system.reg" || true

# A dialog program on the screen, or without one a tour of it under the
# script host, summed up by demo-tour.awk.
on_screen=no
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && on_screen=yes
run_dialog_program() {
  local program=$1 tour=$2 what=$3
  echo
  if [ "$on_screen" = yes ]; then
    echo "== $program: $what opens in a window now; the demo goes on once you close it =="
    (cd "$scratch/drive_c" && "$bin/$program") || true
  else
    echo "== $program: no display, so a tour of $what under the script host instead =="
    (cd "$scratch/drive_c" && ORVALIS_UI_SCRIPT="$top/tools/$tour" "$bin/$program" || true) |
      awk -v program="$program" -f "$top/tools/demo-tour.awk"
  fi
}
run_dialog_program stackconf demo-tour.script "the configuration console (hosts, resolver, interface, environment)"
run_dialog_program orvsetup demo-wizard.script \
  "the setup wizard (name, time zone, DNS, provider, mail, news; Finish writes them)"
echo
echo "== What the run changed in the copy, against demo/ =="
(cd "$scratch" && LC_ALL=C diff -rq --no-dereference "$top/demo" . || true) |
  sed -e "s|^Files $top/demo/\(.*\) and .* differ$|  changed: \1|" -e "s|^Only in \./*\(.*\): |  new in \1/: |" \
    -e "s|^Only in $top/demo/*\(.*\): |  gone from \1/: |"
