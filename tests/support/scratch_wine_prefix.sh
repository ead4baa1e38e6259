# Sourced by the tests that run Debian's Wine in a prefix of their own.
#   scratch_wine_prefix <parent folder> <name>
# makes an empty prefix under the parent folder, and Wine's TMPDIR (where its
# server keeps its socket) in the system's temporary folder, as a socket path
# under a long checkout path would pass the 108-byte limit. It exports what
# Wine needs to run there headless; at exit the prefix's server is ended and
# both folders are removed.
fail() {
  echo "FAILED: $*"
  exit 1
}

end_scratch_wine_prefix() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$prefix" "$runtime"
}

scratch_wine_prefix() {
  mkdir -p "$1"
  prefix=$(mktemp -d "$1/$2-XXXXXX")
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/orv-wine-XXXXXX")
  export WINEPREFIX="$prefix" TMPDIR="$runtime" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  trap end_scratch_wine_prefix EXIT
}
