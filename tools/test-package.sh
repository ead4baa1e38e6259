#!/usr/bin/env bash
# Makes the Debian package (tools/package.sh --deb), checks it with lintian
# (no error), its menu entries with desktop-file-validate and its AppStream
# metadata with appstreamcli, installs it with apt-get, runs the programs
# from PATH (Help on every page of the console included) and removes it
# again, with every package that its install brought in: the machine is left
# as it was found. Installing needs root: without it, or with the package
# installed already, only the checks of the package file run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

"$top/tools/package.sh" --deb >/dev/null
deb=$(ls -t "$top"/build-pkg/orvalis-tools_*.deb | head -n 1)
version=$(dpkg-deb -f "$deb" Version)
echo "Package: $deb"

echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors in $deb"

contents=$(mktemp -d "${TMPDIR:-/tmp}/orv-deb-XXXXXX")
cleanup_contents() { rm -rf "$contents"; }
trap cleanup_contents EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
for file in "$contents"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$file" >/dev/null || { appstreamcli validate --no-net "$file"; fail "$file"; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the dependencies of dpkg-shlibdeps are missing"

if [ "$(id -u)" -ne 0 ]; then
  echo "NOTE: not root, so the package was not installed and removed (run as root for that)"
  exit 0
fi
if dpkg-query -W -f='${Status}' orvalis-tools 2>/dev/null | grep -q "install ok installed"; then
  echo "NOTE: orvalis-tools is installed on this machine already, so it was left alone"
  exit 0
fi

# The packages installed now, to leave the machine with just these.
installed() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '$1 ~ /^.i/ {print $2}' | sort
}
before=$(mktemp "${TMPDIR:-/tmp}/orv-packages-XXXXXX")
installed >"$before"
restore() {
  local added
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orvalis-tools >/dev/null 2>&1 || true
  added=$(installed | comm -13 "$before" -)
  if [ -n "$added" ]; then
    echo "Removing what the install brought in: $added"
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >/dev/null
  fi
}
trap 'restore; rm -f "$before"; cleanup_contents' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
for program in stackconf orvsetup portswap; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not on PATH from /usr/bin"
  [ "$("$program" --version)" = "$program $version" ] || fail "$program --version"
  [ -n "$(man -w "$program" 2>/dev/null)" ] || [ -f "/usr/share/man/man1/$program.1.gz" ] ||
    fail "no manual page for $program"
done
bash "$top/tests/install/help_opens.sh" /usr/bin "$top/demo" /usr/share/doc/orvalis-tools/help

restore
[ ! -e /usr/bin/stackconf ] && [ ! -e /usr/share/doc/orvalis-tools ] || fail "files are left after the removal"
installed | cmp -s "$before" - || fail "the installed packages differ from those before the test"
echo "Installed, run from PATH and removed again: $deb"
