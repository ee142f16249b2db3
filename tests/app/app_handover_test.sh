#!/usr/bin/env bash
# The single instance and its window, with the real editor:
#   a second launch hands over, says so on standard output and quits, leaving one window;
#   a launch while the running instance does not answer (stopped) starts a window of its own, and
#   once that window has quit, the first instance is found again;
#   the main window destroyed from outside (xdotool windowclose) ends the program as a quit
#   does, with the unsaved map kept in a recovery file, and the next start tells where it is;
#   forty local connections that say nothing hold no launch with a map back;
#   the editor killed, another user (nobody, through setpriv when run by root) listens on the
#   port its port file names and answers "raised" to everything: a launch tells it neither the
#   secret nor the map, believes none of it and starts an editor of its own, which the next
#   launch finds.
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

start_app() {
  start_editor "$app"
  focus "$wid"
  shot "$wid" "$work/ready.png"
}

# 1. A second launch hands over: one line on standard output, status 0, still one window.
start_app
[ -f "$XDG_RUNTIME_DIR/zelvix-mapora.handover" ] || fail "no port file in the private runtime folder"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/zelvix-mapora.handover")" = 600 ] || fail "the port file is readable by others"
port_file="$XDG_RUNTIME_DIR/zelvix-mapora.handover"
port_of_file() { cut -d' ' -f1 "$port_file" 2>/dev/null; }
first_port=$(port_of_file)
timeout 20 "$app" > "$work/second.out" 2> "$work/second.err" || fail "the second launch did not quit cleanly"
[ "$(wc -l < "$work/second.out")" -eq 1 ] || fail "the second launch printed: $(cat "$work/second.out")"
grep -q "already running" "$work/second.out" || fail "the second launch did not say it handed over"
[ "$(windows)" -eq 1 ] || fail "after the second launch: $(windows) windows"

# 2. The running instance stopped: a launch waits about 2 s for an answer, then starts its own.
kill -STOP "$pid"
started=$(date +%s%N)
# Not start_editor: the first instance stays in `pid` to be continued, this one's window is the
# second beside it, and its standard error is read on its own.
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

# The second window's port file had replaced the first's, and went with it. The first instance
# puts its own back, and the next launch hands over to it rather than starting another window.
first_port_back() { [ "$(port_of_file)" = "$first_port" ]; }
wait_for 20 first_port_back || fail "the first instance was left without its port file (the file holds: $(cat "$port_file" 2>&1))"
timeout 20 "$app" > "$work/fourth.out" 2> "$work/fourth.err" || fail "the launch after the second window quit exited with status $?"
grep -q "already running" "$work/fourth.out" || fail "the launch after the second window quit did not hand over: $(cat "$work/fourth.err")"
[ "$(windows)" -eq 1 ] || fail "after the second window quit and a launch: $(windows) windows"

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
start_editor "$app"
wait_for 20 has_window "$notice_title" || fail "the next start did not tell of the kept map"
answer_box "$notice_title" Return "$shots/recovered-notice.png"
compgen -G "$(dirname "$kept")/recovered*.txt" > /dev/null && fail "the note stayed after it was shown"
rm -f "$kept"

# 4. Forty local connections held open that say nothing (each one the editor closes is opened
#    again): a launch with a map is still answered and hands the map over, and one window stays.
map="$work/private plans.mapora"
cp "$(dirname "$0")/../../resources/library/gm-drums.mapora" "$map"
/usr/bin/python3 -c '
import select, socket, sys
port, held, told = int(sys.argv[1]), [], False
while True:
    while len(held) < 40:
        held.append(socket.create_connection(("127.0.0.1", port)))
    if not told:
        print("holding", len(held), flush=True)
        told = True
    for closed in select.select(held, [], [], 0.2)[0]:
        held.remove(closed)
        closed.close()
' "$(port_of_file)" > "$work/silent.log" 2>&1 & silent=$!
holding() { grep -q "^holding 40$" "$work/silent.log" 2>/dev/null; }
wait_for 20 holding || { kill "$silent" 2>/dev/null; fail "could not hold 40 connections: $(cat "$work/silent.log")"; }
started=$(date +%s%N)
busy_status=0
timeout 20 "$app" "$map" > "$work/busy.out" 2> "$work/busy.err" || busy_status=$?
waited_ms=$(( ($(date +%s%N) - started) / 1000000 ))
kill "$silent" 2>/dev/null || true
[ "$busy_status" -eq 0 ] || fail "with 40 silent connections the launch exited with status $busy_status: $(cat "$work/busy.err")"
grep -q "already running" "$work/busy.out" || fail "with 40 silent connections the launch did not hand over: $(cat "$work/busy.err")"
[ "$(windows)" -eq 1 ] || fail "with 40 silent connections: $(windows) windows"
echo "with 40 silent connections: handed over in $waited_ms ms"

# 5. The editor killed: its port file stays. Another user listens on its port and answers
#    "raised" at once and to every line, keeping what it hears.
secret=$(cut -d' ' -f2 "$port_file")
stale_port=$(port_of_file)
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ -f "$port_file" ] || fail "the killed editor's port file went with it: nothing left to test"
stranger=()
if [ "$(id -u)" -eq 0 ]; then
  stranger=(/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# It runs from / , a folder the other user may enter.
(cd / && exec "${stranger[@]}" /usr/bin/python3 -c '
import socket, sys
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", int(sys.argv[1])))
listener.listen(16)
print("listening", flush=True)
while True:
    peer, _ = listener.accept()
    peer.settimeout(5)
    try:
        peer.sendall(b"raised\n")
        while True:
            heard = peer.recv(4096)
            if not heard:
                break
            sys.stdout.write(heard.decode("utf-8", "replace"))
            sys.stdout.flush()
            peer.sendall(b"raised\n")
    except OSError:
        pass
    peer.close()
' "$stale_port") > "$work/stranger.log" 2>&1 & stranger_pid=$!
# The other user's listener goes with the test, whatever ends it.
trap 'status=$?; kill "$stranger_pid" 2>/dev/null || true; end_app_test $status' EXIT
for _ in $(seq 1 100); do grep -q '^listening$' "$work/stranger.log" && break; sleep 0.1; done
grep -q '^listening$' "$work/stranger.log" || fail "the other user could not listen on port $stale_port: $(cat "$work/stranger.log")"

# The launch with the map starts an editor of its own: a window, and no word of a handover.
# Its own output alone tells.
: > "$work/app.log"
start_editor --else "the launch after the editor was killed started no window" "$app" "$map"
grep -q "already running" "$work/app.log" && fail "the launch believed the other user's listener"
# The next launch finds the new editor, not the stranger.
timeout 20 "$app" "$map" > "$work/next.out" 2> "$work/next.err" || fail "the launch after the new editor started exited with status $?"
grep -q "already running" "$work/next.out" || fail "the launch after the new editor started did not hand over"
[ "$(windows)" -eq 1 ] || fail "after the editor was killed and two launches: $(windows) windows"
kill "$stranger_pid" 2>/dev/null || true
wait "$stranger_pid" 2>/dev/null || true
grep -q '^hello ' "$work/stranger.log" || fail "the launch never reached the other user's listener: $(cat "$work/stranger.log")"
grep -qi "$secret" "$work/stranger.log" && fail "the other user's listener was told the secret"
grep -q -e "plans" -e "$work" "$work/stranger.log" && fail "the other user's listener was told the map's path: $(cat "$work/stranger.log")"
[ "$(port_of_file)" != "$stale_port" ] || fail "the new editor did not take the port file over"
echo "the other user's listener heard only: $(tr '\n' ' ' < "$work/stranger.log")"

focus "$wid"
keys Escape
expect_exit "Escape"
echo "ok: handover with an answer, an own window without one, a destroyed window ends the program and keeps the map, silent connections hold no launch back, a stranger on a dead editor's port learns nothing and is not believed"
