#!/usr/bin/env bash
# Maps opened as a desktop program's documents, in the simulated-device editor under Xvfb:
#   1. started with a map argument, S sends that map: the wire log is `mapora stream` of the file;
#   2. a second start with another map (a relative path, from another folder) hands it over and
#      quits: one window remains, and after S the log's last stream is the second file's.
#   app_open_files_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app=$(realpath "$1"); mapora=$(realpath "$2"); shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots" "$work/first" "$work/second"
log="$TMPDIR/zelvix-simulated-wire.log"

"$mapora" edit --protocol usrdef-mcp --control 1 --number 70 --output "$work/first/one.mapora" > /dev/null \
  || fail "mapora edit failed"
"$mapora" edit --protocol usrdef-hui --control 2 --number 30 --output "$work/second/two words.mapora" > /dev/null \
  || fail "mapora edit failed"
"$mapora" stream "$work/first/one.mapora" > "$work/one.txt" || fail "mapora stream failed"
"$mapora" stream "$work/second/two words.mapora" > "$work/two.txt" || fail "mapora stream failed"

start_editor --in "$work/first" "$app" one.mapora
focus "$wid"
shot "$wid" "$shots/opened-one.png"

# Connect, then S.
connect_device "$wid"
keys s
wait_for 30 has_window '^Send Mapping$' || fail "S did not send"
answer_box '^Send Mapping$' Return
cmp -s "$log" "$work/one.txt" || { diff "$work/one.txt" "$log" | head >&2; fail "the first send is not the stream of the file argument"; }

# A second start with a file hands it over and ends.
second=$(cd "$work/second" && timeout 20 "$app" "two words.mapora" 2> "$work/second.err") \
  || fail "the second start exited with status $?: $(cat "$work/second.err")"
[ "$second" = "Zelvix Mapora is already running: its window was brought to the front." ] \
  || fail "the second start said: $second"
[ "$(xdotool search --onlyvisible --name "$main_title" | wc -l)" -eq 1 ] || fail "not exactly one main window"
focus "$wid"
shot "$wid" "$shots/opened-two.png"
keys s
wait_for 30 has_window '^Send Mapping$' || fail "S did not send after the handover"
answer_box '^Send Mapping$' Return
cat "$work/one.txt" "$work/two.txt" > "$work/both.txt"
cmp -s "$log" "$work/both.txt" || { diff "$work/both.txt" "$log" | head >&2; fail "the last send is not the stream of the handed-over file"; }

# Both maps were loaded as saved: Escape quits without asking.
focus "$wid"
keys Escape
expect_exit Escape
echo "ok: a map argument and a map handed over by a second start were loaded and sent as mapora streams them"
