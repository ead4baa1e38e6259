#!/usr/bin/env bash
# Pictures of the Windows build's main dialogs as Wine shows them, for
# docs/: each program runs on a virtual screen (Xvfb) in a scratch Wine
# prefix holding a copy of the sample installation in demo/.
#   tools/windows-screenshots.sh [build folder [picture folder]]
# (defaults: build-win/ and docs/). It fails when a dialog does not appear.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# The part that runs on the virtual screen: <prefix> <bin folder> <picture folder>.
if [ "${1:-}" = "--on-screen" ]; then
  prefix=$2 bin=$3 pictures=$4
  shoot() {
    local program=$1 caption=$2 picture=$3 window="" waited=0
    (cd "$prefix/drive_c" && exec wine "$bin/$program.exe") >"$prefix/$program.log" 2>&1 &
    # The dialog once it is on the screen (the hidden main window is not).
    while [ -z "$window" ] && [ $waited -lt 60 ]; do
      sleep 1
      waited=$((waited + 1))
      for id in $(xwininfo -root -tree | grep -F "\"$caption" | awk '{print $1}'); do
        if xwininfo -id "$id" | grep -q 'IsViewable'; then window=$id; fi
      done
    done
    if [ -z "$window" ]; then
      echo "$program: no window \"$caption\" appeared; its output:" >&2
      cat "$prefix/$program.log" >&2
      return 1
    fi
    sleep 2  # let it paint
    # No time stamps in the file: the same picture gives the same bytes.
    import -window "$window" -strip -define png:exclude-chunks=date,time "$picture"
    wineserver -k
    wineserver -w
  }
  shoot stackconf "Orvalis Configuration" "$pictures/windows-stackconf.png"
  shoot orvsetup "Orvalis Remote Setup Wizard" "$pictures/windows-orvsetup.png"
  exit 0
fi

build=${1:-$top/build-win}
pictures=${2:-$top/docs}
mkdir -p "$pictures"
pictures=$(cd "$pictures" && pwd)
[ -x "$build/bin/stackconf.exe" ] && [ -x "$build/bin/orvsetup.exe" ] || "$top/tools/build-windows.sh"
for tool in wine xvfb-run xwininfo import; do
  command -v "$tool" >/dev/null || { echo "windows-screenshots.sh: $tool is needed (wine, xvfb, x11-utils, imagemagick)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-winshots-XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
wine wineboot -i >/dev/null 2>&1
# Without a window manager on the virtual screen Wine draws the title bars itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
cp -a "$top/demo/drive_c/." "$WINEPREFIX/drive_c/"

# The sample installation's settings, as tools/demo.sh gives them.
export windir='c:\windows' ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\nivex.cfg' TEMP='c:\temp' TZ=EST5EDT
unset ORVALIS_UI_SCRIPT ORVALIS_UI_TRANSCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --on-screen "$WINEPREFIX" "$(cd "$build/bin" && pwd)" "$pictures"
echo "windows-stackconf.png and windows-orvsetup.png are made again in $pictures."
