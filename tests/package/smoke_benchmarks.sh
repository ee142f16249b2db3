#!/usr/bin/env bash
# Runs each benchmark program of a build once, at its smallest size, as a check that it still
# runs to its end and prints its figures; the figures themselves are not judged.
#   smoke_benchmarks.sh BENCH_FOLDER
set -euo pipefail
bench="$1"

run() {   # run PROGRAM ARGUMENTS...
  local program=$1 output
  shift
  echo "== $program $*"
  if ! output=$("$bench/$program" "$@" 2>&1); then
    echo "$output" >&2
    echo "FAIL: $program did not run to its end" >&2
    exit 1
  fi
  echo "$output" | tail -n 3
}

run send_benchmark 1
run upload_benchmark 1
run load_benchmark 1
run surface_benchmark 1
run picture_benchmark 1
run library_benchmark 100 1

# The two that open windows need a display.
with_display=()
[ -n "${DISPLAY:-}" ] || with_display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
"${with_display[@]}" bash -c '
  set -e
  "$1/startup_benchmark" 1 | tail -n 3
  "$1/monitor_benchmark" 100 100 | tail -n 3' _ "$bench" ||
  { echo "FAIL: startup_benchmark or monitor_benchmark did not run to its end" >&2; exit 1; }
echo "ok: every benchmark ran"
