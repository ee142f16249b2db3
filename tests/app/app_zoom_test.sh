#!/usr/bin/env bash
# The simulated-device editor zoomed with its keys, on a display of the given size:
#   large (1600x1440): Ctrl+= four times makes the window 1402 x 1352 (200 %); the panel's grey
#     and a channel button clicked at its zoomed place, which selects it, are where 200 % puts
#     them; the zoom is kept for the next start, and Ctrl+0 goes back to 701 x 676.
#   small (1280x1024): Ctrl+= four times stops at 150 %, the largest zoom whose window fits.
# Screenshots at 100 % and at each zoom reached stay in the screenshot folder.
#   app_zoom_test.sh APP SCREENSHOT_FOLDER large|small
set -euo pipefail
app="$1"; shots="$2"; screen="$3"

case "$screen" in
  large) export MAPORA_SCREEN=1600x1440x24 ;;
  small) export MAPORA_SCREEN=1280x1024x24 ;;
  *) echo "unknown screen: $screen" >&2; exit 2 ;;
esac

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

# The settings, which keep the zoom, are the test's own (see begin_app_test); so is the wire log.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"

has_size() { [ "$(size_of "$wid")" = "$1 $2" ]; }
expect_size() {   # expect_size WIDTH HEIGHT WHAT
  wait_for 10 has_size "$1" "$2" || fail "$3: the window is $(size_of "$wid"), not $1 x $2"
}

# A window is resized before JUCE paints it at its new size: a picture of it is looked at once the
# places of a zoom show what they hold at that zoom (the logo badge, the rounded panel, and the
# background in the far corner, which a picture still of the old size leaves unpainted).
drawn_at() {   # drawn_at FILE PERCENT
  local w h; read -r w h < <(identify -format '%w %h' "$1")
  pixel_is "$1" $(( 36 * $2 / 100 )) $(( 26 * $2 / 100 )) 1D2633 && pixel_is "$1" $(( 100 * $2 / 100 )) $(( 180 * $2 / 100 )) C8C8C8 \
    && pixel_is "$1" $(( w - 4 )) $(( h - 4 )) EEEEEE
}
shot_at_zoom() {   # shot_at_zoom FILE PERCENT
  wait_for_shot "$wid" "$1" drawn_at "$2" || fail "the window is not drawn at $2 % ($(size_of "$wid"))"
}

# The pointer is kept off the window wherever pictures are compared: a button under it lights up
# once the window has learnt of it, which may come a frame after the window's first paint.
xdotool mousemove 0 0
start_editor "$app"
focus "$wid"
expect_size 701 676 "at start"
shot_at_zoom "$shots/zoom-$screen-100.png" 100
expect_pixel "$shots/zoom-$screen-100.png" 100 180 C8C8C8 "rounded panel at 100 %"

if [ "$screen" = small ]; then
  keys ctrl+equal ctrl+plus ctrl+KP_Add ctrl+equal
  expect_size 1052 1014 "Ctrl+= four times on 1280 x 1024 (150 % fits, 175 % does not)"
  shot_at_zoom "$shots/zoom-small-150.png" 150
  expect_pixel "$shots/zoom-small-150.png" 150 270 C8C8C8 "rounded panel at 150 %"
  expect_pixel "$shots/zoom-small-150.png" 6 6 EEEEEE "window background at 150 %"
  keys Escape
  expect_exit "Escape"
  echo "ok: on 1280 x 1024 the zoom stops at 150 %, 1052 x 1014"
  exit 0
fi

# One step at a time: each resizes the window, and a slow build (the sanitizer's) may still be
# busy with one when the next key comes.
for size in "876 845" "1052 1014" "1227 1183" "1402 1352"; do
  keys ctrl+equal
  expect_size $size "Ctrl+= to $size"
done
shot_at_zoom "$shots/zoom-large-200.png" 200
# The places of the 100 % checks, doubled.
expect_pixel "$shots/zoom-large-200.png" 8 8 EEEEEE "window background at 200 %"
expect_pixel "$shots/zoom-large-200.png" 200 360 C8C8C8 "rounded panel at 200 %"
expect_pixel "$shots/zoom-large-200.png" 322 600 555555 "dark vertical line at 200 %"
expect_pixel "$shots/zoom-large-200.png" 72 52 1D2633 "logo badge at 200 %"

# Channel button 1 of layer 1, clicked at its place at 200 %, is selected and lit.
click_at "$wid" 510 590
# The selection colour 6FBFFF as JUCE shades the button that has the keyboard focus.
wait_for_pixel "$wid" "$shots/zoom-large-200-selected.png" 460 566 40A2F1 "the clicked channel button, selected"
xdotool mousemove 0 0

# The zoom is kept: the next start opens at 200 %; Ctrl+0 goes back to 100 %.
keys Escape
expect_exit "Escape"
settings_hold zoom || fail "quitting kept no zoom in the test's settings ($app_settings/ZVX.conf)"
start_editor "$app"
focus "$wid"
expect_size 1402 1352 "the next start"
shot_at_zoom "$shots/zoom-large-200-next-start.png" 200
keys ctrl+0
# A key sent while a loaded machine is still giving the new window its focus can be lost before
# the editor sees it; Ctrl+0 changes nothing when pressed twice, so it is pressed once more then.
if ! wait_for 5 has_size 701 676; then focus "$wid"; keys ctrl+0; fi
expect_size 701 676 "Ctrl+0"
surface_as_at_start() { [ "$(pixels_changed "$1" "$shots/zoom-large-100.png" 701x560+0+0)" -eq 0 ]; }
wait_for_shot "$wid" "$shots/zoom-large-back-to-100.png" surface_as_at_start \
  || fail "the surface at 100 % after Ctrl+0 differs from the surface at start ($(pixels_changed "$shots/zoom-large-back-to-100.png" "$shots/zoom-large-100.png" 701x560+0+0) pixels)"
keys Escape
expect_exit "Escape"
echo "ok: Ctrl+= four times gives 1402 x 1352, a click at the zoomed place selects, the zoom is kept, Ctrl+0 gives 701 x 676"
