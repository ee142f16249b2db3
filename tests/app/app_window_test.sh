#!/usr/bin/env bash
# Starts the real application binary and checks, as a user would see it:
#   one window titled exactly "Zelvix Mapora V<version>", 701 x 676;
#   a second launch leaves one instance running and brings it to the front;
#   Escape quits the program cleanly and the settings file is written.
#   app_window_test.sh APP   (the version from MAPORA_VERSION, as ctest sets it, or the build's version.txt)
set -euo pipefail
app="$1"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

start_editor --else "no window titled '$main_title_text' appeared" "$app"

count=$(xdotool search --name "$main_title" | wc -l)
[ "$count" -eq 1 ] || fail "expected one window, found $count"

name=$(xprop -id "$wid" WM_NAME)
[ "$name" = "WM_NAME(STRING) = \"$main_title_text\"" ] || [ "$name" = "WM_NAME(UTF8_STRING) = \"$main_title_text\"" ] \
  || fail "unexpected title: $name"

geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 701x676" || fail "unexpected window size: $geometry"

# A second launch must hand over and quit at once, and bring the first one back to the front.
one_shown() { [ "$(xdotool search --onlyvisible --name "$main_title" | wc -l)" -eq 1 ]; }
xdotool windowunmap --sync "$wid"
timeout 20 "$app" || fail "the second launch did not quit cleanly"
wait_for 5 one_shown || fail "the running instance did not come to the front"
count=$(xdotool search --name "$main_title" | wc -l)
[ "$count" -eq 1 ] || fail "after a second launch expected one window, found $count"
kill -0 "$pid" 2>/dev/null || fail "the first instance ended after a second launch"

# The settings are written on the way out: the whole map tree ("modes") goes into the file,
# which at start holds nothing of it.
focus "$wid"
keys Escape
expect_exit Escape
settings_hold modes || fail "quitting with Escape did not write the settings file ($app_settings/ZVX.conf)"
echo "ok: one window '$main_title_text', fixed size, single instance, Escape quits and stores the settings"
