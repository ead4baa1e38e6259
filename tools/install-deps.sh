#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the demo and the
# Debian package (tools/package.sh: manual pages, lintian, the menu entry and
# AppStream checks) need.
# With --windows, those of the Windows cross build and its tests under Wine
# instead (the Linux build needs only the MinGW C compiler of them, for the
# small Windows program with which a test has Wine read its profile files).
# Does nothing when they are all there already.
set -euo pipefail

linux_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
  wine64 wine gcc-mingw-w64-x86-64-posix
  dosbox
  clang libclang-rt-14-dev
  help2man lintian desktop-file-utils appstream
)
windows_packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  googletest
  wine wine64 xvfb
  imagemagick x11-utils
)

case "${1:-}" in
  "") packages=("${linux_packages[@]}") ;;
  --windows) packages=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
