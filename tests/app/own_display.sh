# A display of a test's own: windows of tests running beside it (dialogs, the about box) must not
# take the keyboard or be found by title. Xvfb picks the first free display number itself
# (-displayfd) and tests starting at the same moment take turns, so no two servers ever try one
# number (xvfb-run -a looks for a free number in a way two tests starting together can share).
# -noreset: by default the server resets when its last client leaves, and drops the connections
# still being set up at that moment; the xdotool call that follows a key which quits the program
# then finds no display now and then.
#   own_display_start FOLDER SCREEN   exports DISPLAY; the server's output goes to FOLDER/xvfb.log
#   own_display_stop                  ends the server
#   own_display_report                says on standard error whether the server is still running

own_display_start() {
  local folder="$1" screen="$2" number="" lock
  exec {lock}> /tmp/mapora-display-start.lock
  flock "$lock"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3> "$folder/display" > "$folder/xvfb.log" 2>&1 &
  own_display_pid=$!
  own_display_log="$folder/xvfb.log"
  # The number is written, with its newline, once the server takes connections.
  for _ in $(seq 1 300); do
    if grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; then number=$(head -n 1 "$folder/display"); break; fi
    kill -0 "$own_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  flock -u "$lock"
  exec {lock}>&-
  if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start" >&2
    sed 's/^/xvfb: /' "$own_display_log" >&2
    own_display_stop
    exit 1
  fi
  export DISPLAY=":$number"
  unset XAUTHORITY
}

own_display_stop() {
  [ -n "${own_display_pid:-}" ] || return 0
  kill "$own_display_pid" 2>/dev/null || true
  wait "$own_display_pid" 2>/dev/null || true
  own_display_pid=""
}

own_display_report() {
  [ -n "${own_display_pid:-}" ] || return 0
  if kill -0 "$own_display_pid" 2>/dev/null; then
    echo "the display $DISPLAY is still running" >&2
  else
    echo "the display $DISPLAY has ended; its server said:" >&2
    sed 's/^/xvfb: /' "$own_display_log" >&2
  fi
}
