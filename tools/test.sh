#!/usr/bin/env bash
# Builds everything and runs every test: unit, scenario and offscreen Qt
# tests of the Linux build, the Debian package (made, checked, and as root
# installed, run and removed), then the Windows build's tests under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)" --timeout 300
"$top/tools/test-package.sh"
"$top/tools/test-windows.sh"
