#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each of them
# for a while, all at once, on a copy of its seeds in fuzz/corpus/<target>/.
# A finding (crash, sanitizer report or broken invariant) fails the run and
# leaves the input in build-fuzz/findings/<target>/.
#   tools/fuzz.sh [--seconds N] [--jobs N] [target...]   (default: 10 seconds, every target)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=10
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
"$top/tools/install-deps.sh"

build=$top/build-fuzz
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "$(nproc)"
[ ${#targets[@]} -gt 0 ] || targets=($(cd "$top/fuzz/corpus" && ls))

# Files the targets write go to memory when it is there: every save syncs.
scratch_root=/dev/shm
[ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch_root/orv-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target" "$build/findings/$target"
  cp "$top/fuzz/corpus/$target/"* "$work/$target/"
  # Paths are absolute: some targets change their working directory.
  TMPDIR=$work ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$work/$target" \
    >"$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$work/$target.log")
  echo "$target: $status, ${runs:-?} runs in ${seconds}s, corpus $(ls "$work/$target" | wc -l) inputs"
  [ "$status" = ok ] || tail -n 40 "$work/$target.log"
done
exit $failed
