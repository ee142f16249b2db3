#!/usr/bin/env bash
# The Device Monitor of the simulated-device editor, with real input events: after Connect and
# Send Data, M opens the monitor beside the editor; a press of channel button 1 played on the
# simulated Zelvix appears there as a line naming the control (read back by OCR) and selects the
# button in the editor; Escape closes the monitor and leaves the editor running.
#   app_device_monitor_test.sh APP SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; shots="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"

start_editor "$app"
focus "$wid"

# Connect, then Send Data: the device holds the Mackie map.
shot "$wid" "$work/start.png"
connect_and_send "$wid"

keys m
wait_for 20 has_window '^Device Monitor$' || fail "M opened no Device Monitor"
monitor=$(window_named '^Device Monitor$')

# The user's finger on channel button 1 of the simulated device. The editor looks for the request
# five times a second and may find it half written: it is written beside it and renamed into place.
printf '1\n' > "$TMPDIR/zelvix-simulated-press.writing"
mv -f "$TMPDIR/zelvix-simulated-press.writing" "$TMPDIR/zelvix-simulated-press"

# The monitor's text as OCR reads it from the picture (twice the size reads better).
read_text=""
shows_the_press() {   # shows_the_press FILE
  convert "$1" -resize 200% "$work/monitor-large.png"
  read_text=$(tesseract "$work/monitor-large.png" - --psm 6 2>/dev/null | tr -s ' ')
  echo "$read_text" | grep -q "Channel 1, layer 1" && echo "$read_text" | grep -q "Listening to Tarvik Zelvix MIDI"
}
if ! wait_for_shot "$monitor" "$shots/device-monitor.png" shows_the_press; then
  echo "$read_text" | grep -q "Listening to Tarvik Zelvix MIDI" || fail "the port line is missing; OCR read: $read_text"
  fail "no line names Channel 1, layer 1; OCR read: $read_text"
fi
[ ! -e "$TMPDIR/zelvix-simulated-press" ] || fail "the press request was left in place"

focus "$monitor"
keys Escape
wait_for 20 gone '^Device Monitor$' || fail "Escape did not close the Device Monitor"
kill -0 "$pid" 2>/dev/null || fail "closing the monitor ended the program"

# Touch to select lit channel button 1 in the editor, which the monitor covered while it was
# open: the selected colour 6FBFFF, a shade lighter or deeper by the button's focus and the
# pointer; an unlit button is the dark 292939.
is_lit() { local lit; lit=$(pixel "$1" 255 295); [ "${lit^^}" != "292939" ] && [ "${lit:4:2}" = "ff" -o "${lit:4:2}" = "FF" ]; }
focus "$wid"
wait_for_shot "$wid" "$shots/device-monitor-editor.png" is_lit \
  || fail "channel button 1 is not lit after the press (colour $(pixel "$shots/device-monitor-editor.png" 255 295))"

focus "$wid"
keys Escape
expect_exit Escape
echo "ok: M opened the Device Monitor; a press on the simulated device read back as: $(echo "$read_text" | grep 'Channel 1, layer 1' | head -n 1)"
