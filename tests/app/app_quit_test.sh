#!/usr/bin/env bash
# Quitting the real editor with real input events: with nothing unsaved Escape quits at once;
# after an edit Escape asks first ("Unsaved Changes", "Quit" or "Cancel"), Cancel keeps the
# window, Ctrl+Z back to the saved state lets Escape quit at once again, and Quit quits.
#   app_quit_test.sh APP SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; shots="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

# A temporary folder of the test's own (the hand-over file has its own, see begin_app_test).
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
box_title='^Unsaved Changes$'

start_app() {
  start_editor "$app"
  focus "$wid"
  shot "$wid" "$work/ready.png"
}

# Quits within the time, never showing the box on the way.
expect_quit_without_box() {   # expect_quit_without_box WHAT
  for _ in $(seq 1 300); do
    has_window "$box_title" && fail "$1: the unsaved-changes box appeared"
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || fail "$1: the program exited with status $?"
      pid=""
      return 0
    fi
    sleep 0.1
  done
  fail "$1: the program did not quit"
}

# 1. Nothing edited: Escape quits at once.
start_app
keys Escape
expect_quit_without_box "Escape with nothing edited"

# 2. An edit: Escape asks; Cancel keeps the window; undone, Escape quits at once.
start_app
edit_a_control "$wid"
shot "$wid" "$shots/quit-edited.png"
keys Escape
wait_for 20 has_window "$box_title" || fail "Escape after an edit did not ask"
answer_box "$box_title" Escape "$shots/quit-box.png"
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"
has_window "$main_title" || fail "Cancel closed the main window"

# The box comes again, and Cancel (a click on it) still keeps the window.
focus "$wid"
keys Escape
wait_for 20 has_window "$box_title" || fail "the second Escape did not ask"
answer_box "$box_title" Escape "$work/box-again.png"

focus "$wid"
keys ctrl+z
shot "$wid" "$shots/quit-undone.png"
keys Escape
expect_quit_without_box "Escape after undoing the only edit"

# 3. An edit, undone and redone: Escape asks, and Quit quits.
start_app
edit_a_control "$wid"
keys ctrl+z
keys ctrl+shift+z
keys Escape
wait_for 20 has_window "$box_title" || fail "Escape after a redone edit did not ask"
answer_box "$box_title" Return
expect_exit Quit

# ALSA's own messages stay off the terminal. Each of the starts above listed the ports again and
# again (the status line looks twice a second), and on a machine without ALSA's sequencer every
# listing made ALSA print "ALSA lib ... open /dev/snd/seq failed".
if grep -q "ALSA lib" "$work/app.log"; then
  fail "ALSA's own messages reached the terminal ($(grep -c "ALSA lib" "$work/app.log") lines): $(grep -m 1 "ALSA lib" "$work/app.log")"
fi
echo "ok: Escape quits at once with nothing unsaved, asks after an edit; Cancel keeps the window, Quit quits; ALSA printed nothing"
