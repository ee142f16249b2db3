#!/usr/bin/env bash
# Runs a Windows test program of the cross build under Wine: the build's emulator, through which
# ctest lists and runs the tests.
#
# On a loaded machine Wine now and then ends a program with code 1 before any of its code has run:
# nothing written, in a few hundredths of a second, where a start takes a quarter of a second at
# the least (measured here: once in 5,537 starts with both cores busy). A test program
# always writes before it can fail, since GoogleTest names the tests it lists or runs, so a failure
# that wrote nothing at all is a start that did not happen. Such a start is made again, twice at
# most, and said on standard error; anything the program wrote, and its status, are passed on as
# they are.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT

for attempt in 1 2 3; do
  wine "$@" 2>&1 | tee "$output"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || [ -s "$output" ]; then
    exit "$status"
  fi
  echo "run-under-wine: Wine ended the program with status $status before it wrote anything (start $attempt of 3)" >&2
done
exit "$status"
