#!/usr/bin/env bash
# The single instance and its window, with the real editor:
#   a second launch hands over, says so on standard output and quits, leaving one window;
#   a launch while the running instance does not answer (stopped) starts a window of its own;
#   the main window destroyed from outside (xdotool windowclose) ends the program as a quit
#   does, with the unsaved map kept in a recovery file, and the next start tells where it is.
#   app_handover_test.sh APP SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; shots="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
notice_title='^Unsaved Maps Recovered$'
windows() { xdotool search --onlyvisible --name "$main_title" 2>/dev/null | wc -l; }

launch_app() {
  "$app" > "$work/app.log" 2>&1 & pid=$!
  wait_for 60 has_window "$main_title" || fail "no main window"
  wid=$(window_named "$main_title")
}
start_app() {
  launch_app
  focus "$wid"
  shot "$wid" "$work/ready.png"
}

# 1. A second launch hands over: one line on standard output, status 0, still one window.
start_app
[ -f "$XDG_RUNTIME_DIR/zelvix-mapora.handover" ] || fail "no port file in the private runtime folder"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/zelvix-mapora.handover")" = 600 ] || fail "the port file is readable by others"
timeout 20 "$app" > "$work/second.out" 2> "$work/second.err" || fail "the second launch did not quit cleanly"
[ "$(wc -l < "$work/second.out")" -eq 1 ] || fail "the second launch printed: $(cat "$work/second.out")"
grep -q "already running" "$work/second.out" || fail "the second launch did not say it handed over"
[ "$(windows)" -eq 1 ] || fail "after the second launch: $(windows) windows"

# 2. The running instance stopped: a launch waits about 2 s for an answer, then starts its own.
kill -STOP "$pid"
started=$(date +%s%N)
"$app" > "$work/third.out" 2> "$work/third.err" & third=$!
two_shown() { [ "$(windows)" -ge 2 ]; }
wait_for 60 two_shown || { kill -CONT "$pid"; kill "$third" 2>/dev/null; fail "no window of its own after an unanswered handover"; }
waited_ms=$(( ($(date +%s%N) - started) / 1000000 ))
grep -q "did not answer" "$work/third.err" || fail "the launch did not say the running instance did not answer"
# Continued, the first instance reads the request it was sent while stopped; the launch that sent it
# has long given up, so its own window keeps the keyboard.
kill -CONT "$pid"
kill -0 "$pid" 2>/dev/null || fail "the first instance ended when it was continued"
third_wid=$(xdotool search --onlyvisible --name "$main_title" | grep -vx "$wid" | head -n 1)
shot "$third_wid" "$work/third.png"
focus "$third_wid"
keys Escape
third_ended() { ! kill -0 "$third" 2>/dev/null; }
if ! wait_for 30 third_ended; then
  has_focus_now=$(xdotool getwindowfocus -f 2>/dev/null || true)
  kill "$third" 2>/dev/null || true
  fail "the second window did not quit on Escape (the keyboard is with window $has_focus_now; the second is $third_wid, the first $wid)"
fi
wait "$third" || fail "the second instance exited with status $?"
echo "unanswered handover: own window after $waited_ms ms"

# 3. An unsaved edit, then the main window destroyed from outside: the program ends with status
#    0 and keeps the edited map; the next start says where.
focus "$wid"
edit_a_control "$wid"
xdotool windowclose "$wid"
expect_exit "the main window destroyed from outside"

kept="$app_settings/Recovered/User Define (MCP).mapora"
[ -f "$kept" ] || fail "the unsaved map was not kept in $app_settings"
grep -q 'mode="usrdef-mcp"' "$kept" || fail "the kept file is not the edited map"

# The notice is a modal box over the main window, which it takes the keyboard from as it opens.
launch_app
wait_for 20 has_window "$notice_title" || fail "the next start did not tell of the kept map"
answer_box "$notice_title" Return "$shots/recovered-notice.png"
compgen -G "$(dirname "$kept")/recovered*.txt" > /dev/null && fail "the note stayed after it was shown"
rm -f "$kept"
focus "$wid"
keys Escape
expect_exit "Escape"
echo "ok: handover with an answer, an own window without one, a destroyed window ends the program and keeps the map"
