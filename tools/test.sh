#!/usr/bin/env bash
# Builds everything and runs every test (unit, scenario and offscreen Qt tests).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)" --timeout 300
