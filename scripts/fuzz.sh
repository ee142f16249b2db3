#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (everything instrumented with ASan and UBSan) and runs
# each for a bounded time, as many at once as there are cores. Fails on any crash, leak, sanitizer
# report or time-out.
#   scripts/fuzz.sh                 30 seconds per target (the CI pass)
#   scripts/fuzz.sh --seconds 600   a longer run on demand
#   scripts/fuzz.sh --runs 1000000  a fixed number of executions per target
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

limit=(-max_total_time=30)
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --target) only="$2"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

scripts/setup.sh

build=build/fuzz
# Optimised as fuzzing wants it, with debug information of lines only: a report still names the
# file and the line, and the build takes far less time than with full debug information.
mapora_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
                -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMAPORA_FUZZ=ON > /dev/null

mapfile -t targets < <(sed -n 's/^mapora_fuzz_target(\([a-z_]*\)).*/\1/p' fuzz/CMakeLists.txt)
[ -n "$only" ] && targets=("$only")
mapora_build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each target runs on one core: as many at once as there are cores, each reported as it ends.
fuzz_one() {   # fuzz_one TARGET: its run, its report, its status
  local target=$1 seeds="fuzz/corpus/$1" work="$build/corpus/$1" status=0
  mkdir -p "$work" "$build/artifacts/$target"
  "$build/fuzz/$target" "${limit[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target/" "$work" "$seeds" 2>"$build/$target.log" || status=$?
  {
    echo "== $target"
    if [ "$status" -ne 0 ]; then
      echo "FAILED: $target (see $build/$target.log and $build/artifacts/$target/)"
      tail -n 40 "$build/$target.log"
    fi
    grep -E "^stat::number_of_executed_units|Done [0-9]+ runs" "$build/$target.log" | tail -n 2 || true
  } > "$build/$target.report"
  cat "$build/$target.report"
  return "$status"
}

status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
