#!/usr/bin/env bash
# Makes the packages, into build-pkg/:
#   orvalis-tools_<version>_<arch>.deb   the Linux build (cpack -G DEB)
#   orvalis-tools-<version>-windows.zip  the Windows build (cpack -G ZIP)
# each from a build of its own without tests (build-pkg/linux, build-pkg/windows).
# With --deb or --zip only that one is made.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-pkg"
what=${1:-all}
case "$what" in
  all | --deb | --zip) ;;
  *) echo "usage: $0 [--deb | --zip]" >&2; exit 2 ;;
esac
jobs=${ORV_JOBS:-$(nproc)}

# package <build folder> <generator>: cpack into the folder, the package moved to build-pkg/.
package() {
  local build=$1 generator=$2
  rm -rf "$build/cpack"
  (cd "$build" && cpack -G "$generator" -B "$build/cpack" >/dev/null)
  find "$build/cpack" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \) -exec mv -f {} "$out/" \;
}

mkdir -p "$out"
if [ "$what" != --zip ]; then
  "$top/tools/install-deps.sh"
  cmake -S "$top" -B "$out/linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/linux" --parallel "$jobs"
  package "$out/linux" DEB
fi
if [ "$what" != --deb ]; then
  "$top/tools/install-deps.sh" --windows
  cmake -S "$top" -B "$out/windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-toolchain.cmake" -DORV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$out/windows" --parallel "$jobs"
  package "$out/windows" ZIP
fi
ls -1 "$out"/*.deb "$out"/*.zip 2>/dev/null || true
