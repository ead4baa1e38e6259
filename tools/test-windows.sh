#!/usr/bin/env bash
# Builds the Windows programs and their tests (tools/build-windows.sh) and
# runs the tests under Wine with ctest in build-win/. The tests use the
# build folder's prefixes, build-win/wine-prefix*, made on first use (and
# the live-registry test one of its own); every wineserver of a prefix
# under build-win/ is ended before this returns.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-win"

end_wineservers() {
  local prefix
  for prefix in "$build"/wine-prefix "$build"/wine-prefix-* "$build"/tests/*/wine-*; do
    # TMPDIR as cmake/wine-emulator.sh sets it, where the server's socket is.
    [ -d "$prefix" ] && TMPDIR="$build/wine-tmp" WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  # The scenarios' template prefix (tests/scenarios/runner.cpp), whose server
  # keeps Wine's own socket folder.
  [ -d "$build/wine-template" ] && WINEPREFIX="$build/wine-template" wineserver -k >/dev/null 2>&1 || true
}
trap end_wineservers EXIT

# The scenario runner is a Linux program: built here with the host compiler.
mkdir -p "$build/host"
g++ -std=c++20 -O1 -o "$build/host/scenario_runner" "$top/tests/scenarios/runner.cpp"
ORV_SCENARIO_RUNNER="$build/host/scenario_runner" "$top/tools/build-windows.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
