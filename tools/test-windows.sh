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
}
trap end_wineservers EXIT

"$top/tools/build-windows.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
