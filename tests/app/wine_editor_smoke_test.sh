#!/usr/bin/env bash
# The Windows build of the simulated-device editor under Wine, driven with real input events:
#   one window titled exactly "Zelvix Mapora V<version>" that repaints after a click, and that a
#   second launch leaves alone;
#   Connect (Select in the device dialog) and Send Data program the simulated Zelvix, and the wire
#   log equals what `mapora.exe stream` prints for the same map;
#   Escape quits, and the settings file is written in the common application-data folder,
#   C:\ProgramData\Tarvik\ZVX\ZVX.conf.
#   wine_editor_smoke_test.sh EDITOR_EXE MAPORA_EXE SCREENSHOT_FOLDER   (WINEPREFIX set)
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"
: "${WINEPREFIX:?the Wine prefix of the Windows build}"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"
mkdir -p "$shots"

settings="$WINEPREFIX/drive_c/ProgramData/Tarvik/ZVX/ZVX.conf"
temp=$(WINEDEBUG=-all wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
log=$(WINEDEBUG=-all winepath -u "$temp\\zelvix-simulated-wire.log" 2>/dev/null)
[ -n "$log" ] || fail "no Windows temporary folder"
rm -f "$settings" "$log"

start_editor wine "$app"
[ "$(xdotool search --name "$main_title" | wc -l)" -eq 1 ] || fail "more than one main window"
[ "$(xdotool getwindowname "$wid")" = "$main_title_text" ] || fail "title: $(xdotool getwindowname "$wid")"
read -r w h < <(size_of "$wid")
[ "$w" -eq 701 ] && [ "$h" -eq 676 ] || fail "main window is ${w}x${h}, not 701x676"
wait_for_pixel "$wid" "$shots/wine-start.png" 100 180 C8C8C8 "rounded panel"

# JUCE's single-instance mechanism: a second launch quits at once and leaves one window.
timeout 60 wine "$app" > "$work/second.log" 2>&1 || fail "the second launch did not quit cleanly"
[ "$(xdotool search --name "$main_title" | wc -l)" -eq 1 ] || fail "a second launch opened another window"

# Channel button 1 of the surface: the window must show it selected (light blue, off is 292939),
# which needs repaints after the first picture.
drawn_selected() { local selected; selected=$(pixel "$1" 228 285); [ $((16#${selected:0:2})) -lt 128 ] && [ $((16#${selected:4:2})) -gt 192 ]; }
click_at "$wid" 255 295
wait_for_shot "$wid" "$shots/wine-selected.png" drawn_selected \
  || fail "channel button 1 is not drawn selected: $(pixel "$shots/wine-selected.png" 228 285)"

# Connect: the dialog offers the simulated Zelvix first; Select.
click_at "$wid" 297 657
wait_for 20 has_window '^Select your device to connect$' || fail "no device dialog"
dialog=$(window_named '^Select your device to connect$')
click_in_content "$dialog" 300 200 150 175
wait_for 20 gone '^Select your device to connect$' || fail "the device dialog did not close on Select"

# Send Data, then OK on the box that says it is done.
click_at "$wid" 403 657
wait_for 30 has_window '^Send Mapping$' || fail "no Send Mapping box"
answer_box '^Send Mapping$' Return "$shots/wine-send-mapping.png"

WINEDEBUG=-all wine "$mapora" stream --protocol mackie 2>/dev/null | tr -d '\r' > "$work/expected.txt"
[ "$(wc -l < "$work/expected.txt")" -eq 526 ] || fail "mapora.exe stream printed $(wc -l < "$work/expected.txt") lines"
wait_for 10 cmp -s <(tr -d '\r' < "$log") "$work/expected.txt" || {
  diff "$work/expected.txt" <(tr -d '\r' < "$log") | head -n 10 >&2
  fail "the wire log is not the stream of the factory Mackie map"
}

# Escape in the main window quits; the settings are written on the way out.
focus "$wid"
keys Escape
expect_exit Escape
[ -s "$settings" ] || fail "no settings file at C:\\ProgramData\\Tarvik\\ZVX\\ZVX.conf"
echo "ok: the Windows editor under Wine opened, repainted, sent the map to the simulated Zelvix and wrote its settings"
