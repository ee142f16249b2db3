#!/usr/bin/env bash
# The map library in the simulated-device editor, by keyboard: Ctrl+L opens it, "drums" typed
# into its search and Return go to the built-in drum map, Return opens it, Escape closes the
# library; Connect and Send Data then program the simulated Zelvix. The wire log must equal
# `mapora stream` of the file `mapora library get` writes for the same map.
#   app_library_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
log="$TMPDIR/zelvix-simulated-wire.log"

start_editor "$app"
focus "$wid"
wait_for_shot "$wid" "$work/before.png" pixel_is 36 26 1D2633 || fail "the main window was not drawn"

keys ctrl+l
wait_for 20 has_window '^Map Library$' || fail "Ctrl+L opened no Map Library window"
library=$(window_named '^Map Library$')
focus "$library"
# The built-in library is listed before anything is typed (its first map is selected by Return).
wait_for_shot "$library" "$shots/library-start.png" pixel_is 4 4 EEEEEE || fail "the library window was not drawn"

# The search has the keyboard: the first Return goes to the first map the search keeps, the
# second opens it.
keys d r u m s Return
wait_for_shot "$library" "$shots/library-drums.png" differs_from "$shots/library-start.png" 2000 \
  || fail "the search and Return changed nothing in the library window"
keys Return
# The library covers the editor's surface, but not its status line, which names the map once it
# has opened (the report stands there for a few seconds: the wait is well within them).
status_line=165x57+524+581
wait_for_shot "$wid" "$shots/library-opened.png" differs_from "$work/before.png" 50 "$status_line" \
  || fail "Return in the library opened no map into the editor"

focus "$library"
keys Escape
wait_for 20 gone '^Map Library$' || fail "Escape did not close the library"
wait_for_shot "$wid" "$shots/library-editor-after.png" differs_from "$work/before.png" 500 "701x567+0+0" \
  || fail "the editor does not show the map from the library"

connect_and_send "$wid"

"$mapora" library get gm-drums --output "$work/gm-drums.mapora" || fail "mapora library get failed"
"$mapora" stream "$work/gm-drums.mapora" > "$work/expected.txt" || fail "mapora stream failed"
cmp -s "$log" "$work/expected.txt" || { diff "$work/expected.txt" "$log" | head -n 20 >&2; fail "the wire log is not the stream of the library's drum map"; }

# A map from the library is held in no file: quitting asks.
focus "$wid"
keys Escape
wait_for 20 has_window '^Unsaved Changes$' || fail "Escape with a map from the library did not ask"
answer_box '^Unsaved Changes$' Return
expect_exit Escape
echo "ok: Ctrl+L, drums, Return, Return, Escape, Connect and Send Data sent the library's drum map, as mapora library get and mapora stream say"
