#!/usr/bin/env bash
# Starts the real application binary and checks, as a user would see it:
#   one window titled exactly "Zelvix Mapora V<version>", 701 x 676;
#   a second launch leaves one instance running and brings it to the front;
#   Escape quits the program cleanly and the settings file is written.
#   app_window_test.sh APP   (MAPORA_VERSION set: the version the build was made with)
set -euo pipefail
app="$1"
: "${MAPORA_VERSION:?the version the build was made with (ctest sets it)}"

source "$(dirname "$0")/own_display.sh"
pid=""; settings_marker=""
display_folder=$(mktemp -d)
# Whatever happens below, neither the program nor the display outlives the test.
cleanup() { [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; own_display_stop; rm -rf "$display_folder" "$settings_marker"; }
trap cleanup EXIT
own_display_start "$display_folder" 1280x1024x24

title="Zelvix Mapora V$MAPORA_VERSION"
pattern="^Zelvix Mapora V${MAPORA_VERSION//./\\.}\$"
fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

# The settings are written on the way out: the common file, or the per-user one where the
# common one is read-only.
settings_marker=$(mktemp)

"$app" & pid=$!

# Generous limits: a sanitizer build on a busy machine starts and ends slowly.
wid=""
for _ in $(seq 1 600); do
  wid=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program exited before opening its window"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window titled '$title' appeared"

count=$(xdotool search --name "$pattern" | wc -l)
[ "$count" -eq 1 ] || fail "expected one window, found $count"

name=$(xprop -id "$wid" WM_NAME)
[ "$name" = "WM_NAME(STRING) = \"$title\"" ] || [ "$name" = "WM_NAME(UTF8_STRING) = \"$title\"" ] \
  || fail "unexpected title: $name"

geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 701x676" || fail "unexpected window size: $geometry"

# A second launch must hand over and quit at once, and bring the first one back to the front.
xdotool windowunmap --sync "$wid"
timeout 20 "$app" || fail "the second launch did not quit cleanly"
for _ in $(seq 1 50); do
  [ "$(xdotool search --onlyvisible --name "$pattern" | wc -l)" -eq 1 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name "$pattern" | wc -l)" -eq 1 ] || fail "the running instance did not come to the front"
count=$(xdotool search --name "$pattern" | wc -l)
[ "$count" -eq 1 ] || fail "after a second launch expected one window, found $count"
kill -0 "$pid" 2>/dev/null || fail "the first instance ended after a second launch"

xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.3
xdotool key Escape

for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "Escape did not quit the program"; fi

wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"

written=no
for settings in /var/Tarvik/ZVX/ZVX.conf "$HOME/Tarvik/ZVX/ZVX.conf"; do
  [ "$settings" -nt "$settings_marker" ] && written=yes
done
[ "$written" = yes ] || fail "quitting with Escape did not write the settings file"
echo "ok: one window '$title', fixed size, single instance, Escape quits and stores the settings"
