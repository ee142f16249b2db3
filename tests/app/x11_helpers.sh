# Shared by the scripts that drive the real app under Xvfb with xdotool. A script sources this,
# calls begin_app_test, and keeps the program it starts in `pid`.

# The start every such script shares: a display of its own, a work folder that goes at the end
# together with the program and the display, and `fail MESSAGE`, which also prints the program's
# output. MAPORA_SCREEN gives the display another size than 1280x1024x24.
source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"
begin_app_test() {
  work=$(mktemp -d)
  pid=""
  trap 'end_app_test $?' EXIT
  own_display_start "$work" "${MAPORA_SCREEN:-1280x1024x24}"
  # The single-instance handover's port file goes to a private folder of the test's own, so the
  # program meets no other instance (a developer's own included).
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
# On a failure, whether the display outlived it: a test that stops on an xdotool call that found
# no display has printed nothing of its own.
end_app_test() {   # end_app_test [STATUS]
  # A program that has already ended is no reason to stop: under set -e a failed kill here
  # would end the script before its display is reported and stopped.
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ "${1:-0}" -eq 0 ] || own_display_report
  own_display_stop
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && grep -v BadAtom "$work/app.log" | sed 's/^/app: /' >&2
  exit 1
}

# The program is looked at before the command runs: one that quits while the command runs (the
# command may be waiting for just that) gets the command's next try before it counts as a failure.
wait_for() {   # wait_for SECONDS COMMAND...: until the command succeeds
  local limit=$(( $1 * 10 )) running; shift
  for _ in $(seq 1 "$limit"); do
    running=yes; kill -0 "$pid" 2>/dev/null || running=no
    "$@" && return 0
    [ "$running" = yes ] || fail "the program exited"
    sleep 0.1
  done
  return 1
}
# The program ends by itself within 30 s with status 0; then there is nothing left to kill.
expect_exit() {   # expect_exit WHAT
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "$1 did not quit"
  wait "$pid" || fail "the program exited with status $? after $1"
  pid=""
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
gone() { ! has_window "$1"; }
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }

# A shot is good once two in a row are equal and not of one colour (a window is mapped before
# JUCE paints it): it also tells that the window is ready for input.
shot() {   # shot WINDOW FILE
  local previous=""
  for _ in $(seq 1 50); do
    import -window "$1" "$2" 2>/dev/null || true
    local sum; sum=$(md5sum < "$2")
    local colours; colours=$(convert "$2" -format '%k' info: 2>/dev/null || echo 1)
    [ "$sum" = "$previous" ] && [ "$colours" -gt 1 ] && return 0
    previous=$sum
    sleep 0.2
  done
  fail "no stable picture of window $1"
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
expect_pixel() {   # expect_pixel FILE X Y HEX WHAT
  local got; got=$(pixel "$1" "$2" "$3")
  [ "${got^^}" = "$4" ] || fail "$5 at ($2, $3): expected $4, got $got"
}

# Pointer moves and clicks in window coordinates (no decoration without a window manager). A
# 1-pixel move there and back after each action makes JUCE read queued input.
nudge() { xdotool mousemove_relative -- 1 0; sleep 0.05; xdotool mousemove_relative -- -1 0; sleep 0.3; }
click_at() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.1; xdotool click 1; nudge; }
keys() { xdotool key --delay 80 "$@"; nudge; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }

# Without a window manager a dialog keeps room for a title bar above its content: content
# positions are counted from the window's bottom-right corner (a 1-pixel border around it).
click_in_content() {   # click_in_content WINDOW CONTENT_W CONTENT_H X Y
  local w h; read -r w h < <(size_of "$1")
  click_at "$1" $(( w - 1 - $2 + $4 )) $(( h - 1 - $3 + $5 ))
}

# Answers the open box titled TITLE with KEY (after keeping a picture of it when PICTURE is
# given) and waits until it has gone.
answer_box() {   # answer_box TITLE KEY [PICTURE]
  local box; box=$(window_named "$1")
  [ -n "$box" ] || fail "no box $1 to answer"
  [ -z "${3:-}" ] || shot "$box" "$3"
  focus "$box"
  keys "$2"
  wait_for 20 gone "$1" || fail "the box $1 stayed open after $2"
}

# An edit through the panel with the mouse, in a main window WINDOW that has the focus: "User
# Define" in Control Mode, channel button 1, the entry below the current one in the number list.
edit_a_control() {   # edit_a_control WINDOW
  click_at "$1" 238 592
  keys Down Down Down Return
  focus "$1"
  click_at "$1" 255 295
  click_at "$1" 416 627
  keys Down Return
  focus "$1"
}

# The simulated Zelvix's wire log holds exactly what Send Data of the edit "User Define, control
# 1 to message number N" transmits, as `mapora edit` and `mapora stream` make it.
expect_log_is_stream_of_edit() {   # expect_log_is_stream_of_edit MAPORA LOG NUMBER
  "$1" edit --protocol usrdef-mcp --control 1 --number "$3" --output "$work/edited.mapora" || fail "mapora edit failed"
  "$1" stream "$work/edited.mapora" > "$work/expected.txt" || fail "mapora stream failed"
  cmp -s "$2" "$work/expected.txt" || {
    diff "$work/expected.txt" "$2" | head -n 20 >&2
    fail "the wire log is not the stream of the same edit"
  }
}
