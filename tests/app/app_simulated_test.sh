#!/usr/bin/env bash
# Drives the simulated-device editor with real input events, as a user would:
#   choose "User Define", click channel button 1 on the surface, pick a message number three
#   below the current one, Connect (Select in the device dialog), Send Data, then S on the keyboard.
# Then the wire log must equal `mapora stream` of the same edit made with `mapora edit`, twice.
# On the way it checks the panel's background colours in a screenshot and keeps the screenshots.
#   app_simulated_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

# A temporary folder of the test's own: the wire log goes there (the hand-over file has its own folder).
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
log="$TMPDIR/zelvix-simulated-wire.log"
echo "left over from an earlier run" > "$log"

start_editor "$app"

# The log is started afresh at start.
wait_for 10 test ! -s "$log" || fail "the wire log was not started afresh: $(head -c 200 "$log")"

focus "$wid"

# Geometry and colours: background, the rounded grey panel, its dark line, the logo's badge at
# half size, the title image's transparent part over the panel. The picture is one that shows the
# logo drawn; when none does in time, the checks say what it shows instead.
wait_for_shot "$wid" "$shots/start.png" pixel_is 36 26 1D2633 || true
expect_pixel "$shots/start.png" 4 4 EEEEEE "window background"
expect_pixel "$shots/start.png" 100 180 C8C8C8 "rounded panel"
expect_pixel "$shots/start.png" 161 300 555555 "dark vertical line"
expect_pixel "$shots/start.png" 13 13 EEEEEE "rounded corner"
expect_pixel "$shots/start.png" 36 26 1D2633 "logo badge"
expect_pixel "$shots/start.png" 380 31 C8C8C8 "title image background"

# Over the logo the "About.." hint follows the pointer: a light box from 10 above it.
shows_hint() { local hint; hint=$(pixel "$1" 95 36); [ $((16#${hint:0:2})) -gt 200 ] && [ $((16#${hint:4:2})) -gt 200 ]; }
xdotool mousemove --window "$wid" 50 40; nudge
wait_for_shot "$wid" "$shots/about-hint.png" shows_hint \
  || fail "no About.. hint over the logo: $(pixel "$shots/about-hint.png" 95 36)"
xdotool mousemove --window "$wid" 300 120; nudge

# "Control Mode": Mackie is highlighted when the popup opens; three down is "User Define".
open_popup "$wid" 238 592
keys Down Down Down Return

# Channel button 1 of the surface (control 1).
focus "$wid"
click_at "$wid" 255 295

# The number list opens on the current item; three below it is the choice.
current=$("$mapora" lists --protocol usrdef-mcp --control 1 | awk -F'\t' '$1 == "Message Number" { print $3 }')
[ -n "$current" ] && [ "$current" -ge 0 ] || fail "mapora lists gave no selection for control 1"
choice=$((current + 3))
open_popup "$wid" 416 627
keys Down Down Down Return
shot "$wid" "$shots/edited.png"

# Connect: the dialog offers the simulated Zelvix first; Select.
click_at "$wid" 297 657
wait_for 20 has_window '^Select your device to connect$' || fail "no device dialog"
dialog=$(window_named '^Select your device to connect$')
shot "$dialog" "$shots/connect.png"
# Select sits 210 pixels left of the content's right edge and 40 above its bottom, 100 x 30.
# Without a window manager the window keeps room for a title bar above the content, so the
# button is found from the window's bottom-right corner (a 1-pixel border around the content).
read -r dialog_w dialog_h < <(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click_at "$dialog" $((dialog_w - 1 - 210 + 50)) $((dialog_h - 1 - 40 + 15))
wait_for 20 gone '^Select your device to connect$' \
  || fail "the device dialog did not close on Select"

# Send Data, then the box that says it is done.
focus "$wid"
click_at "$wid" 403 657
wait_for 30 has_window '^Send Mapping$' || fail "no Send Mapping box"
answer_box '^Send Mapping$' Return "$shots/send-mapping.png"

expect_log_is_stream_of_edit "$mapora" "$log" "$choice"

# S on the keyboard sends again, with the channel button holding the focus.
focus "$wid"
keys s
wait_for 30 has_window '^Send Mapping$' || fail "S did not send"
answer_box '^Send Mapping$' Return
cat "$work/expected.txt" "$work/expected.txt" > "$work/twice.txt"
cmp -s "$log" "$work/twice.txt" || fail "after S the wire log is not the stream twice"

# F1 opens the about box; Escape closes it and leaves the program running.
focus "$wid"
keys F1
wait_for 20 has_window '^About This Mapora$' || fail "F1 did not open the about box"
about=$(window_named '^About This Mapora$')
wait_for_pixel "$about" "$shots/about.png" 5 200 222222 "about box background"
answer_box '^About This Mapora$' Escape
kill -0 "$pid" 2>/dev/null || fail "closing the about box ended the program"

# Escape in the main window quits; the edit was never saved, so it asks first and Quit quits.
focus "$wid"
keys Escape
wait_for 20 has_window '^Unsaved Changes$' || fail "Escape with an unsaved edit did not ask"
answer_box '^Unsaved Changes$' Return
expect_exit Escape
echo "ok: User Define, a control, a list choice, Connect, Send Data and S reached the simulated Zelvix as mapora edit + stream say"
