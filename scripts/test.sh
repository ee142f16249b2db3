#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite through ctest.
# Exits non-zero on any failure. GUI tests run under Xvfb when there is no display.
#   scripts/test.sh              Debug build in build/test
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=build/test
# Debug information of lines only: a failure's backtrace and a sanitizer's report still name the
# file and the line, and the build takes far less time (cmake/BuildSpeed.cmake).
options=(-DCMAKE_BUILD_TYPE=Debug -DMAPORA_DEBUG_INFO=lines)

for arg in "$@"; do
  case "$arg" in
    --sanitize) build_dir=build/sanitize; options+=(-DMAPORA_SANITIZE=ON) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

scripts/setup.sh

mapora_configure_and_build "$build_dir" "${options[@]}"

# Sanitizer reports end the process with a failure; leaks are reported too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}"

# Most tests wait (for windows, servers, time-outs) far more than they compute: four at a time keep
# two cores busy, in the sanitizer build too, whose heavier programs left a third of the machine
# idle at two.
jobs=4
run_tests=(ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600)

if [ -z "${DISPLAY:-}" ]; then
  # -noreset: a test program connecting just as the last one leaves would meet the server's reset.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run_tests[@]}"
else
  "${run_tests[@]}"
fi
