#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests into build-win/ with
# MinGW-w64: build-win/bin/stackconf.exe, orvsetup.exe and portswap.exe.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" --windows
# ORV_SCENARIO_RUNNER: a Linux scenario_runner, so that the tests include
# the scenarios run under Wine (tools/test-windows.sh gives one).
runner=()
[ -n "${ORV_SCENARIO_RUNNER:-}" ] && runner=(-DORV_SCENARIO_RUNNER="$ORV_SCENARIO_RUNNER")
cmake -S "$top" -B "$top/build-win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-toolchain.cmake" "${runner[@]}" >/dev/null
cmake --build "$top/build-win" --parallel "$(nproc)"
