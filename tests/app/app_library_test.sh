#!/usr/bin/env bash
# The map library in the simulated-device editor, by keyboard: Ctrl+L opens it, "drums" typed
# into its search and Return go to the built-in drum map, Return opens it and closes the library;
# opened again, Escape from its search box closes it, and the editor paints itself where it stood
# without a pointer move; Connect and Send Data then program the simulated Zelvix. The wire log must equal
# `mapora stream` of the file `mapora library get` writes for the same map.
#   app_library_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
placed() {   # placed WINDOW: x y width height on the screen
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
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
# Open makes way for the editor: the library closes, and the status line names the map.
wait_for 20 gone '^Map Library$' || fail "Open left the library window over the editor"
status_line=165x57+524+581
wait_for_shot "$wid" "$shots/library-opened.png" differs_from "$work/before.png" 50 "$status_line" \
  || fail "Return in the library opened no map into the editor"
wait_for_shot "$wid" "$shots/library-editor-after.png" differs_from "$work/before.png" 500 "701x567+0+0" \
  || fail "the editor does not show the map from the library"

# Opened again, the keyboard is in the search box, and Escape there closes the window.
keys ctrl+l
wait_for 20 has_window '^Map Library$' || fail "Ctrl+L opened no Map Library window the second time"
library=$(window_named '^Map Library$')
focus "$library"
wait_for_shot "$library" "$shots/library-again.png" pixel_is 4 4 EEEEEE || fail "the library window was not drawn again"
# Where the library covers the editor, in the editor's coordinates.
read -r ex ey ew eh < <(placed "$wid")
read -r lx ly lw lh < <(placed "$library")
x0=$(( lx > ex ? lx : ex )); y0=$(( ly > ey ? ly : ey ))
x1=$(( lx + lw < ex + ew ? lx + lw : ex + ew )); y1=$(( ly + lh < ey + eh ? ly + lh : ey + eh ))
[ "$x1" -gt "$x0" ] && [ "$y1" -gt "$y0" ] || fail "the library does not cover the editor: nothing to look at after it closes"
covered="$(( x1 - x0 ))x$(( y1 - y0 ))+$(( x0 - ex ))+$(( y0 - ey ))"
# Only the key, no pointer move after it: a move would make the editor paint itself anyway.
xdotool key Escape
wait_for 20 gone '^Map Library$' || fail "Escape from the library's search box did not close it"
# The editor where the library stood: as it was before the library opened (the library's grey
# ground and white list are colours the editor has little of), with no pointer move to help it.
editor_shows_itself() {
  import -window "$wid" "$shots/library-closed.png" 2>/dev/null || return 1
  ! differs_from "$shots/library-closed.png" "$shots/library-editor-after.png" 200 "$covered"
}
until=$(( SECONDS + 15 ))
until editor_shows_itself; do
  [ "$SECONDS" -lt "$until" ] || fail "the library's pixels stayed in the editor after it closed ($covered differs in $(pixels_changed "$shots/library-closed.png" "$shots/library-editor-after.png" "$covered") pixels from the editor before it opened)"
  sleep 0.2
done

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
echo "ok: Ctrl+L, drums, Return, Return (closing the library), Ctrl+L, Escape (the editor repainted), Connect and Send Data sent the library's drum map, as mapora library get and mapora stream say"
