#!/usr/bin/env bash
# Makes the pictures of the console and the setup wizard in docs/ again from
# the real windows (offscreen, on a copy of the sample installation in demo/).
#   tools/update-screenshots.sh [build folder]   (default: build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$top/tools/install-deps.sh"

cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target stackconf_screenshots orvsetup_screenshots
# The runs compare their pictures with docs/ unless told they are making them anew.
export ORV_UPDATING_SCREENSHOTS=1
QT_QPA_PLATFORM=offscreen "$build/tests/screenshots/stackconf_screenshots"
QT_QPA_PLATFORM=offscreen "$build/tests/screenshots/orvsetup_screenshots"

pictures=(
  stackconf-host-table.png
  stackconf-host-table-full-lines.png
  stackconf-environment.png
  stackconf-domain-name-info.png
  stackconf-ip-address.png
  stackconf-about.png
  orvsetup-welcome.png
  orvsetup-name.png
  orvsetup-environment.png
  orvsetup-dns.png
  orvsetup-provider.png
  orvsetup-mail.png
  orvsetup-news.png
  orvsetup-done.png
)
mkdir -p "$top/docs"
for picture in "${pictures[@]}"; do
  cp "$build/screenshots/$picture" "$top/docs/$picture"
  echo "docs/$picture"
done
