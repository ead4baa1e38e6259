#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR (prefix /usr), moves the
# installation elsewhere, hides the build and source trees (a tmpfs over
# each, in a mount namespace of our own), and runs the installed programs
# from there: --help and --version, the console's Help on every page, a
# scripted walk through the wizard, portswap, on a copy of the sample.
#   install_test.sh <build folder> <source folder> <version>
set -euo pipefail
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -z "${ORV_TREES_HIDDEN:-}" ]; then
  build=$(cd "$1" && pwd -P)
  source=$(cd "$2" && pwd -P)
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/orv-install-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  case "$scratch/" in "$build"/* | "$source"/*) fail "the scratch folder $scratch is inside the trees" ;; esac
  DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >"$scratch/install.log"
  mv "$scratch/destdir" "$scratch/moved"
  # What runs from the installation is copied out first: this script, the
  # sample and the wizard's walk.
  cp "$source/tests/install/install_test.sh" "$source/tests/install/help_opens.sh" "$source/tests/install/help_stand_in.sh" "$scratch/"
  cp -a "$source/demo" "$scratch/sample"
  cp "$source/tools/demo-wizard.script" "$scratch/wizard.script"
  if unshare --user --map-root-user --mount true 2>/dev/null; then
    ORV_TREES_HIDDEN=1 ORV_SCRATCH="$scratch" unshare --user --map-root-user --mount \
      sh -c 'mount -t tmpfs orv-hidden "$1" && mount -t tmpfs orv-hidden "$2" && shift 2 && exec "$@"' \
      sh "$build" "$source" bash "$scratch/install_test.sh" "$build" "$source" "$version"
  elif [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    ORV_TREES_HIDDEN=1 ORV_SCRATCH="$scratch" unshare --mount \
      sh -c 'mount -t tmpfs orv-hidden "$1" && mount -t tmpfs orv-hidden "$2" && shift 2 && exec "$@"' \
      sh "$build" "$source" bash "$scratch/install_test.sh" "$build" "$source" "$version"
  else
    echo "NOTE: no mount namespace here, so the build and source trees stay in reach"
    ORV_TREES_HIDDEN=0 ORV_SCRATCH="$scratch" bash "$scratch/install_test.sh" "$build" "$source" "$version"
  fi
  exit
fi

# From here on the trees are hidden (ORV_TREES_HIDDEN=1).
build=$1 source=$2 scratch=$ORV_SCRATCH
root="$scratch/moved/usr"
if [ "$ORV_TREES_HIDDEN" = 1 ]; then
  for tree in "$build" "$source"; do
    [ ! -e "$tree" ] || [ -z "$(ls -A "$tree")" ] || fail "$tree is not hidden"
  done
fi

# What the installation holds.
for file in bin/stackconf bin/orvsetup bin/portswap \
  share/man/man1/stackconf.1.gz share/man/man1/orvsetup.1.gz share/man/man1/portswap.1.gz \
  share/applications/com.halvern.orvalis.stackconf.desktop \
  share/applications/com.halvern.orvalis.orvsetup.desktop \
  share/metainfo/com.halvern.orvalis.stackconf.metainfo.xml \
  share/metainfo/com.halvern.orvalis.orvsetup.metainfo.xml \
  share/icons/hicolor/32x32/apps/com.halvern.orvalis.stackconf.png \
  share/icons/hicolor/64x64/apps/com.halvern.orvalis.orvsetup.png \
  share/icons/hicolor/128x128/apps/com.halvern.orvalis.stackconf.png \
  share/doc/orvalis-tools/README.md share/doc/orvalis-tools/copyright share/doc/orvalis-tools/changelog.gz \
  share/doc/orvalis-tools/help/stackconf.html share/doc/orvalis-tools/help/orvsetup.html; do
  [ -f "$root/$file" ] || fail "the installation has no $file"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root"/share/applications/*.desktop
else
  echo "NOTE: desktop-file-validate is not installed; menu entries not checked"
fi
if command -v appstreamcli >/dev/null; then
  for file in "$root"/share/metainfo/*.xml; do appstreamcli validate --no-net "$file" >/dev/null || {
    appstreamcli validate --no-net "$file"; fail "$file does not validate"; }; done
else
  echo "NOTE: appstreamcli is not installed; AppStream metadata not checked"
fi

# --help and --version, without a display, as the manual pages were made.
for program in stackconf orvsetup portswap; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/$program" --help)
  [ "${help%%$'\n'*}" = "Usage: $program [--help | --version]" ] || fail "$program --help: $help"
  [ "$("$root/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
  zcat "$root/share/man/man1/$program.1.gz" | grep -q "^\.TH ${program^^} \"1\" .* \"$program $version\"" ||
    fail "the manual page of $program does not name version $version"
done

# Help on every page of the installed console opens the installed page.
bash "$scratch/help_opens.sh" "$root/bin" "$scratch/sample" "$root/share/doc/orvalis-tools/help"

# The wizard walked through to Finish on a copy of the sample.
mkdir -p "$scratch/wizard"
cp -a "$scratch/sample/." "$scratch/wizard/"
status=0
(cd "$scratch/wizard/drive_c" &&
  env -i HOME="$scratch" PATH=/usr/bin:/bin WINEPREFIX="$scratch/wizard" windir='c:\windows' \
    ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\nivex.cfg' TEMP='c:\temp' TZ=EST5EDT \
    ORVALIS_UI_SCRIPT="$scratch/wizard.script" ORVALIS_UI_TRANSCRIPT="$scratch/wizard.transcript" \
    "$root/bin/orvsetup") || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/wizard.transcript" >&2; fail "orvsetup ended with $status"; }
grep -q '^dialog CONFIG end' "$scratch/wizard.transcript" || fail "the wizard did not end"
grep -qi '^Name=John Smith' "$scratch/wizard/drive_c/windows/orvmain.ini" || fail "orvmain.ini has not the answers"

# portswap on a copy of the sample: 0 or 255, and its message.
status=0
env -i HOME="$scratch" PATH=/usr/bin:/bin WINEPREFIX="$scratch/wizard" "$root/bin/portswap" \
  2>"$scratch/portswap.err" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 255 ] || fail "portswap ended with $status"
[ -s "$scratch/portswap.err" ] || fail "portswap said nothing"
echo "The installed programs ran from $root (trees hidden: $ORV_TREES_HIDDEN)"
