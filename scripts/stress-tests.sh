#!/usr/bin/env bash
# Runs the tests that drive real windows on a machine as loaded as CI's, to find a test that
# passes only on a quiet one: such a test waits for time instead of for what it expects.
#   scripts/stress-tests.sh [--build DIR] [--rounds N]
#       the real-app tests (ctest label app), the GUI programs (label gui) and the network tests
#       (label network: a handshake on loopback has the same limits as one over the internet),
#       N rounds in a row (10), with both cores kept busy by stress-ng meanwhile; then how often
#       each test failed
#   scripts/stress-tests.sh --suite [--build DIR]
#       the whole suite, ctest -j 4 --repeat until-fail:3 (four tests at once on two cores)
# DIR is a configured and built build folder (build/test). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
rounds=10
suite=no
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="${2:?--build needs a folder}"; shift 2 ;;
    --rounds) rounds="${2:?--rounds needs a number}"; shift 2 ;;
    --suite) suite=yes; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "--rounds needs a number of at least 1, not $rounds" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: configure and build it first" >&2; exit 2; }
command -v stress-ng > /dev/null || scripts/setup.sh stress-ng

# As scripts/test.sh runs them: a sanitizer build's reports end the test with a failure.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}"

results=$(mktemp -d)
load=""
stop_load() {
  if [ -n "$load" ]; then
    kill "$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
    load=""
  fi
}
trap 'stop_load; rm -rf "$results"' EXIT

# ctest under a display of its own when there is none (the GUI programs need one; the real-app
# tests start their own).
run_ctest() {   # run_ctest ARG...
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build" "$@"
  else
    ctest --test-dir "$build" "$@"
  fi
}

# Each test's runs and failures over every JUnit file given, as a table, then a closing line.
# Exits non-zero when a test failed or a round left no results.
report() {   # report EXPECTED_ROUNDS JUNIT...
  python3 - "$@" <<'EOF'
import sys
import xml.etree.ElementTree as ElementTree

expected, files = int(sys.argv[1]), sys.argv[2:]
runs, failures, unreadable = {}, {}, 0
for name in files:
    try:
        cases = ElementTree.parse(name).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError):
        unreadable += 1
        continue
    for case in cases:
        test = case.get("name")
        if case.get("status") in ("disabled", "notrun") or case.find("skipped") is not None:
            continue
        runs[test] = runs.get(test, 0) + 1
        if case.get("status") == "fail" or case.find("failure") is not None or case.find("error") is not None:
            failures[test] = failures.get(test, 0) + 1

width = max([len(t) for t in runs] + [4])
print("%-*s  %5s  %6s" % (width, "test", "runs", "failed"))
for test in sorted(runs, key=lambda t: (-failures.get(t, 0), t)):
    print("%-*s  %5d  %6d" % (width, test, runs[test], failures.get(test, 0)))
if unreadable:
    print("%d of %d rounds left no results" % (unreadable, expected))
failed = sum(failures.values())
print("%d passed, %d failed" % (sum(runs.values()) - failed, failed))
sys.exit(1 if failed or unreadable or not runs else 0)
EOF
}

if [ "$suite" = yes ]; then
  echo "== the whole suite in $build: ctest -j 4 --repeat until-fail:3"
  status=0
  run_ctest --output-on-failure -j 4 --repeat until-fail:3 --output-junit "$results/suite.xml" || status=$?
  report 1 "$results/suite.xml" || status=1
  exit "$status"
fi

stress-ng --cpu 2 --quiet > /dev/null 2>&1 &
load=$!
echo "== the real-app, GUI and network tests in $build, $rounds rounds, both cores busy (stress-ng $load)"
for round in $(seq 1 "$rounds"); do
  echo "-- round $round of $rounds"
  run_ctest --output-on-failure -j 2 -L '^(app|gui|network)$' --output-junit "$results/round-$round.xml" || true
done
stop_load

junit=()
for round in $(seq 1 "$rounds"); do junit+=("$results/round-$round.xml"); done
report "$rounds" "${junit[@]}"
