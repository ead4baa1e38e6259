#!/usr/bin/env bash
# The Windows build under Wine: Help (the button and F1) on each page of
# stackconf.exe, with no stackconf.hlp, goes through the shell and Wine's
# browser bridge to the desktop's browser, here a stand-in xdg-open on PATH
# that records what it is asked to open: the page that leads on to the
# section of the page Help was pressed on.
#   help_opens_wine.sh <wine-emulator.sh> <prefix> <stackconf.exe> <sample> <help folder>
set -euo pipefail
emulator=$1 prefix=$2 program=$3 sample=$4 help_dir=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/help_stand_in.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orv-help-wine-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

help_stand_in "$scratch"
help_script "$scratch" 3

# A prefix as Wine makes it for a user, with its browser bridge: the file
# associations of .html come with mshtml, which the tests' other prefixes
# leave out. Made once; wine-emulator.sh then runs in it.
runtime="$(dirname "$prefix")/wine-tmp"
mkdir -p "$runtime"
if [ ! -f "$prefix/.made" ]; then
  rm -rf "$prefix"
  WINEPREFIX="$prefix" TMPDIR="$runtime" WINEDEBUG=-all env -u DISPLAY -u WAYLAND_DISPLAY wineboot -i >/dev/null 2>&1
  WINEPREFIX="$prefix" TMPDIR="$runtime" wineserver -w
  touch "$prefix/.made"
fi
cp -a "$sample/drive_c/orvalis" "$prefix/drive_c/"
status=0
PATH="$scratch/stand-in:$PATH" ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\nivex.cfg' \
  ORVALIS_UI_SCRIPT="$(windows_path "$scratch/script")" ORVALIS_UI_TRANSCRIPT="$(windows_path "$scratch/transcript")" \
  sh "$emulator" "$prefix" "$program" || status=$?
# The browser bridge may still be running: wait for the prefix's programs.
WINEPREFIX="$prefix" TMPDIR="$runtime" wineserver -w
[ "$status" -eq 1 ] || { cat "$scratch/transcript" >&2; fail "stackconf.exe ended with $status, not 1"; }
grep -q '^box ' "$scratch/transcript" && { cat "$scratch/transcript" >&2; fail "Help showed a message"; }
keys=$(sed -n 's/^help file="stackconf.hlp" key="\(.*\)"\r\{0,1\}$/\1/p' "$scratch/transcript")
[ "$keys" = $'Host Table\nEnvironment\nDomain Name Info' ] || fail "the help keywords asked for: $(echo $keys)"
[ -f "$scratch/opened" ] || fail "xdg-open was never started"
help_dir=$(cd "$help_dir" && pwd -P)
want=""
for section in host-table environment domain-name-info; do
  [ -f "$help_dir/stackconf-$section.html" ] || fail "no page leads to section $section"
  grep -q "url=stackconf.html#$section\"" "$help_dir/stackconf-$section.html" || fail "stackconf-$section.html"
  want+="file://$help_dir/stackconf-$section.html"$'\n'
done
[ "$(cat "$scratch/opened")"$'\n' = "$want" ] || {
  echo "asked to open:" >&2; cat "$scratch/opened" >&2; echo "expected:" >&2; printf '%s' "$want" >&2
  fail "xdg-open was not asked for the sections' pages"
}
echo "Help opened the section pages of $help_dir through the shell"
