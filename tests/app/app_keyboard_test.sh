#!/usr/bin/env bash
# The simulated-device editor used with the keyboard alone, with no click at all: layer 1's
# first channel button gets Message Number 60 under User Define, then Connect and send. The wire
# log must equal `mapora stream` of the same edit made with `mapora edit`. The script counts the
# key presses it needed and prints them.
#   app_keyboard_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
log="$TMPDIR/zelvix-simulated-wire.log"
presses=0

# Keys, counted. Without a window manager nothing gives a new window the keyboard: the script
# does what a window manager does (xdotool windowfocus, never a click) for the main window at
# start and for the device dialog; when a dialog closes the program gives the keyboard back to
# the control that had it.
press() { presses=$((presses + $#)); keys "$@"; }

start_editor "$app"
focus "$wid"
shot "$wid" "$work/start.png"

# Go to Control (Ctrl+G): "1" is control 1, channel 1 of layer 1; Return selects it and gives its
# button the keyboard. The box is drawn over the surface in its own light grey.
press ctrl+g
wait_for_pixel "$wid" "$work/keyboard-go-to.png" 176 110 F4F4F4 "the Go to Control box after Ctrl+G"
press 1 Return
# Control Mode (Alt+O) opens on Mackie; its items are numbered, 4 is User Define.
press alt+o 4 Return
# Message Number (Alt+N): type 60, choose it.
press alt+n 6 0 Return
shot "$wid" "$shots/keyboard-edited.png"

# Connect (Ctrl+D). In the dialog the device list has the focus and offers the simulated Zelvix;
# Tab goes to Select, Return selects.
press ctrl+d
wait_for 20 has_window '^Select your device to connect$' || fail "Ctrl+D opened no device dialog"
dialog=$(window_named '^Select your device to connect$')
focus "$dialog"
shot "$dialog" "$shots/keyboard-connect.png"
# Return waits until Select shows that it holds the keyboard (a deeper shade of its dark grey).
press Tab
wait_for_pixel "$dialog" "$work/keyboard-select.png" 110 200 213038 "Select after Tab, holding the keyboard"
press Return
wait_for 20 gone '^Select your device to connect$' || fail "the device dialog did not close on Return"
wait_for 20 has_focus "$wid" || fail "the main window did not get the keyboard back from the device dialog"

# S sends; Return closes the box.
press s
wait_for 30 has_window '^Send Mapping$' || fail "S did not send"
answer_box '^Send Mapping$' Return "$shots/keyboard-send-mapping.png"
presses=$((presses + 1))

expect_log_is_stream_of_edit "$mapora" "$log" 60

focus "$wid"
keys Escape
wait_for 20 has_window '^Unsaved Changes$' || fail "Escape with an unsaved edit did not ask"
answer_box '^Unsaved Changes$' Return
expect_exit Escape
[ "$presses" -le 15 ] || fail "the edit took $presses key presses, more than 15"
echo "ok: by keyboard alone in $presses key presses: User Define, channel 1 of layer 1 to number 60, Connect, send; the wire log is mapora's stream"
