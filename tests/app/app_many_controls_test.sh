#!/usr/bin/env bash
# Edits of many controls in the simulated-device editor, with real input events, counted:
#   1. layer 2's eight channel buttons to Note 36-43 on channel 10: the channel in the list, then
#      a right-click, "Fill series..." and the dialog;
#   2. the same for layer 3 (Note 60-67) the way it was done before: each button's own lists;
#   3. a right-click on layer 3's first channel button, Copy, a right-click on its last, Paste.
# After 1 and after 3 it connects and sends: the wire log must equal `mapora stream` of the same
# edits made with `mapora edit`, `mapora fill` and `mapora paste`. It prints both counts.
#   app_many_controls_test.sh APP MAPORA SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; mapora="$2"; shots="$3"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
log="$TMPDIR/zelvix-simulated-wire.log"
events=0

# The user's input, counted: each click, right-click and key press is one event.
user_click() { events=$((events + 1)); click_at "$@"; }
user_keys() { events=$((events + $#)); keys "$@"; }
# A click on a list, and keys into it once it is open.
user_list() {   # user_list WINDOW X Y KEY...
  local window=$1 x=$2 y=$3; shift 3
  events=$((events + 1))
  open_popup "$window" "$x" "$y"
  user_keys "$@"
}
# A right-click opens the menu at the pointer; the pointer then leaves it, so that only the keys
# below highlight its items (Down goes to the next item that can apply). The keys wait until the
# window shows the menu.
user_menu() {   # user_menu WINDOW X Y KEY...
  local window=$1 x=$2 y=$3; shift 3
  events=$((events + 1))
  open_popup "$window" "$x" "$y" 3
  xdotool mousemove --window "$window" 20 620; nudge
  user_keys "$@"
}

# Places in the main window: the surface starts 64 pixels down the panel.
layer_button() { local columns=(255 326 397 468 538); echo "${columns[$1]} 231"; }
channel_button() { local columns=(255 350 444 538); echo "${columns[$(($1 % 4))]} $((295 + 42 * ($1 / 4)))"; }
channel_box="238 627"
number_box="416 627"

start_editor "$app"
focus "$wid"
shot "$wid" "$shots/many-start.png"

# "User Define" in Control Mode (not counted: both ways start from it).
open_popup "$wid" 238 592
keys Down Down Down Return
focus "$wid"

expect_log() {   # expect_log EXPECTED WHAT
  cmp -s "$log" "$1" || { diff "$1" "$log" | head -n 20 >&2; fail "the wire log is not the stream of $2"; }
}

# 1. With the menu and the dialog.
events=0
user_click "$wid" $(layer_button 1)
user_click "$wid" $(channel_button 0)
user_list "$wid" $channel_box 1 0 Return
focus "$wid"
# Copy, then Fill series... (Paste and Paste to group cannot apply yet, and are skipped).
user_menu "$wid" $(channel_button 0) Down Down Return
wait_for 20 has_window '^Fill Series$' || fail "no Fill Series dialog"
dialog=$(window_named '^Fill Series$')
focus "$dialog"
# The count (8) has the keyboard; Tab to the first number, 36, Return. The dialog hands the
# keyboard on to its count field a moment after it shows, and a key that comes sooner (a Tab on
# the window itself) is lost: then "36" would go into the count, and Return would leave a
# series of 36 unfilled. Each field shows its text selected while it has the keyboard.
count_field=58x22+122+14 first_field=58x22+122+44 selected=305F71
wait_for_shot "$dialog" "$shots/fill-series.png" shows_colour "$count_field" "$selected" \
  || fail "the count field did not take the keyboard"
# X may give the keyboard to another window while the field is waited for (seen once, in the
# sanitizer build on a loaded machine), and a Tab sent there is lost: the dialog gets the focus
# again right before each key, and a Tab that 30 s of waiting (and of pointer moves that release
# queued input) did not bring to the first number is sent again.
tab_to_first_number() {
  local try
  for try in 1 2 3; do
    focus "$dialog"
    if [ "$try" -eq 1 ]; then user_keys Tab; else keys Tab; fi
    wait_for_shot "$dialog" "$work/fill-series-first.png" shows_colour "$first_field" "$selected" && return 0
    echo "the Tab did not reach the first number (try $try; the keyboard is with window $(window_described "$(xdotool getwindowfocus -f 2>/dev/null)"))" >&2
  done
  return 1
}
tab_to_first_number || fail "Tab did not go on to the first number"
focus "$dialog"
user_keys 3 6 Return
wait_for 20 gone '^Fill Series$' || { shot "$dialog" "$shots/fill-series-left-open.png"; fail "Return did not fill the series"; }
shot "$wid" "$shots/filled.png"
with_menu=$events

connect_and_send "$wid"

"$mapora" edit --protocol usrdef-mcp --control 9 --channel 10 --output "$work/map.mapora" || fail "mapora edit failed"
"$mapora" fill "$work/map.mapora" --controls 9-16 --number 36 || fail "mapora fill failed"
"$mapora" stream "$work/map.mapora" > "$work/expected1.txt" || fail "mapora stream failed"
expect_log "$work/expected1.txt" "the channel and the series"

# 2. Each button's own lists, as before: the channel list, then the number list, 6 then 0-7.
events=0
user_click "$wid" $(layer_button 2)
for position in 0 1 2 3 4 5 6 7; do
  user_click "$wid" $(channel_button $position)
  user_list "$wid" $channel_box 1 0 Return
  focus "$wid"
  user_list "$wid" $number_box 6 "$position" Return
  focus "$wid"
  "$mapora" edit "$work/map.mapora" --control $((17 + position)) --channel 10 || fail "mapora edit failed"
  "$mapora" edit "$work/map.mapora" --control $((17 + position)) --number $((60 + position)) || fail "mapora edit failed"
done
without_menu=$events

# 3. Copy and Paste through the menu: Copy is its first item, Paste its second.
user_menu "$wid" $(channel_button 0) Down Return
user_menu "$wid" $(channel_button 7) Down Down Return
shot "$wid" "$shots/pasted.png"
send_data "$wid"

"$mapora" paste "$work/map.mapora" --from 17 --to 24 || fail "mapora paste failed"
"$mapora" stream "$work/map.mapora" > "$work/expected2.txt" || fail "mapora stream failed"
cat "$work/expected1.txt" "$work/expected2.txt" > "$work/expected.txt"
expect_log "$work/expected.txt" "the edits, the copy and the paste"

# The Menu key opens the selected control's menu below it; Escape closes just the menu. The
# surface is compared (the status line's report may end meanwhile).
surface=701x567+0+0   # the panel above the lists
focus "$wid"
shot "$wid" "$work/before-menu.png"
keys Menu
wait_for_frame "$wid" "$work/menu.png" popup_shown || fail "the Menu key opened no menu"
changed=$(pixels_changed "$work/before-menu.png" "$work/menu.png" "$surface")
[ "$changed" -gt 2000 ] || fail "the Menu key opened a menu off the surface ($changed pixels of it changed)"
keys Escape
wait_for_frame "$wid" "$work/menu-closed.png" no_popup || fail "Escape did not close the menu"
shot "$wid" "$work/menu-closed.png"
changed=$(pixels_changed "$work/before-menu.png" "$work/menu-closed.png" "$surface")
[ "$changed" -lt 200 ] || fail "Escape closed more than the menu ($changed pixels of the surface changed)"
kill -0 "$pid" 2>/dev/null || fail "Escape in the menu ended the program"

keys Escape
wait_for 20 has_window '^Unsaved Changes$' || fail "Escape with unsaved edits did not ask"
answer_box '^Unsaved Changes$' Return
expect_exit Escape
echo "ok: eight channel buttons to Note 36-43 on channel 10 in $with_menu input events with Fill series, $without_menu with each button's lists; Copy and Paste by the menu; the wire log is mapora's stream"
