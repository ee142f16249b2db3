#!/usr/bin/env bash
# Runs one test of the GUI program that needs the system's keyboard focus on a display of its own,
# the size of the shared one (1280 x 1024): no window of a test running beside it can take the
# focus away, so these tests need not run alone.
#   on_own_display.sh TEST_PROGRAM Suite.Case
# A case the program does not have (left out by its platform, or renamed) is a failure, not a
# filter that quietly runs nothing.
set -euo pipefail
program="$1"; case_name="$2"

source "$(dirname "$0")/../app/own_display.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/mapora-focus.XXXXXX")
trap 'own_display_stop; rm -rf "$work"' EXIT
own_display_start "$work" 1280x1024x24

status=0
"$program" --gtest_filter="$case_name" 2>&1 | tee "$work/output" || status=$?
if grep -q '^\[==========\] Running 0 tests' "$work/output"; then
  echo "FAIL: the program has no test $case_name" >&2
  exit 1
fi
exit "$status"
