#!/usr/bin/env bash
# Presses Help (the button and F1) on every page of the console run from
# <bin folder>, on a copy of the sample installation, with a stand-in
# xdg-open on PATH that records what it is asked to open. Each request must
# open the console's help page at the section of the page it was pressed
# on, and that section must be there; the wizard's page must have a section
# for each of its pages.
#   help_opens.sh <bin folder> <sample installation> <expected help folder>
set -euo pipefail
bin=$(cd "$1" && pwd) sample=$2 expected_dir=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orv-help-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/help_stand_in.sh"

mkdir -p "$scratch/prefix"
cp -a "$sample/." "$scratch/prefix/"
help_stand_in "$scratch"
# Help on each page, through the real session (on-help open).
help_script "$scratch" 4
status=0
(cd "$scratch/prefix/drive_c" &&
  env -i HOME="$scratch" PATH="$scratch/stand-in:/usr/bin:/bin" WINEPREFIX="$scratch/prefix" \
    windir='c:\windows' ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\nivex.cfg' TEMP='c:\temp' \
    ORVALIS_UI_SCRIPT="$scratch/script" ORVALIS_UI_TRANSCRIPT="$scratch/transcript" \
    "$bin/stackconf") || status=$?
[ "$status" -eq 1 ] || { cat "$scratch/transcript" >&2; fail "stackconf ended with $status, not 1"; }
if grep -q '^box ' "$scratch/transcript"; then
  cat "$scratch/transcript" >&2
  fail "Help showed a message instead of opening the help page"
fi

keys=$(sed -n 's/^help file="stackconf.hlp" key="\(.*\)"$/\1/p' "$scratch/transcript")
[ "$keys" = $'Host Table\nEnvironment\nDomain Name Info\nIP Address' ] ||
  fail "the help keywords asked for: $(echo $keys)"
# The console does not wait for the browser: the stand-ins may still be
# running, and they finish in any order.
for _ in $(seq 50); do
  [ "$(wc -l <"$scratch/opened" 2>/dev/null || echo 0)" -ge 4 ] && break
  sleep 0.1
done
[ -f "$scratch/opened" ] || fail "xdg-open was never started"
expected_dir=$(cd "$expected_dir" && pwd -P)
want=""
for section in domain-name-info environment host-table ip-address; do
  want+="file://$expected_dir/stackconf.html#$section"$'\n'
done
[ "$(LC_ALL=C sort "$scratch/opened")"$'\n' = "$want" ] || {
  echo "asked to open:" >&2; cat "$scratch/opened" >&2; echo "expected:" >&2; printf '%s' "$want" >&2
  fail "xdg-open was not asked for the page's sections"
}

# A help file is no use without Wine's help viewer: with stackconf.hlp in
# the Windows directory and no wine on PATH, Help opens the page too.
: >"$scratch/prefix/drive_c/windows/stackconf.hlp"
rm -f "$scratch/opened"
printf 'on-help open\nclick 1002\nclick 2\n' >"$scratch/script"
status=0
(cd "$scratch/prefix/drive_c" &&
  env -i HOME="$scratch" PATH="$scratch/stand-in" WINEPREFIX="$scratch/prefix" \
    windir='c:\windows' ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\nivex.cfg' TEMP='c:\temp' \
    ORVALIS_UI_SCRIPT="$scratch/script" ORVALIS_UI_TRANSCRIPT="$scratch/transcript" \
    "$bin/stackconf") || status=$?
[ "$status" -eq 1 ] || { cat "$scratch/transcript" >&2; fail "stackconf ended with $status, not 1 (no Wine)"; }
for _ in $(seq 50); do
  [ -s "$scratch/opened" ] && break
  sleep 0.1
done
[ "$(cat "$scratch/opened" 2>/dev/null)" = "file://$expected_dir/stackconf.html#host-table" ] ||
  fail "without Wine, Help did not open the page at host-table"

# Every section asked for, and one per wizard page, is in its page.
for section in host-table environment domain-name-info ip-address; do
  grep -q "id=\"$section\"" "$expected_dir/stackconf.html" || fail "stackconf.html has no section $section"
done
for section in welcome name environment dns provider mail news done; do
  grep -q "id=\"$section\"" "$expected_dir/orvsetup.html" || fail "orvsetup.html has no section $section"
done
echo "Help opened $expected_dir/stackconf.html at each page's section"
