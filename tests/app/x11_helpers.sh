# Shared by the scripts that drive the real app under Xvfb with xdotool. A script sources this
# (with no arguments of its own, so that the script's arguments are known here), calls
# begin_app_test, and keeps the program it starts in `pid`.

# The start every such script shares: a display of its own, a work folder that goes at the end
# together with the program and the display, settings of its own, and `fail MESSAGE`, which also
# prints the program's output. MAPORA_SCREEN gives the display another size than 1280x1024x24.
source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"
app_test_arguments=("$@")
begin_app_test() {
  # Run by root, the program keeps its settings, and the maps it recovers when its window is
  # destroyed, in the folder common to all users, /var/Tarvik: a test that left a recovered map
  # there would start every later test behind a box. The script runs again in a private mount
  # namespace of its own (the same process, so ctest's limit and kill still reach it), where that
  # folder is one of the test's own; /var itself is an overlay there, so that nothing the test
  # does reaches the real one.
  if [ "$(id -u)" -eq 0 ] && [ "${mapora_app_test_namespace:-}" != "$$" ]; then
    unshare --mount --propagation private true 2>/dev/null \
      || { echo "FAIL: no private mount namespace, which keeps the test away from /var/Tarvik" >&2; exit 1; }
    export mapora_app_test_namespace=$$
    exec unshare --mount --propagation private -- "$BASH" "$0" "${app_test_arguments[@]}"
  fi
  work=$(mktemp -d)
  pid=""
  trap 'end_app_test $?' EXIT
  # A home of the test's own: the per-user settings (where the common folder cannot be written),
  # the fallback for the handover's folder, the caches.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
         XDG_CACHE_HOME="$work/home/.cache"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
  if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$work/var/upper" "$work/var/work" "$work/common"
    mount -t overlay overlay -o "lowerdir=/var,upperdir=$work/var/upper,workdir=$work/var/work" /var \
      && mkdir -p /var/Tarvik && mount --bind "$work/common" /var/Tarvik \
      || { echo "FAIL: could not give the test a settings folder of its own under /var" >&2; exit 1; }
    app_settings=/var/Tarvik/ZVX
  else
    app_settings="$HOME/Tarvik/ZVX"
  fi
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
  # The overlay's upper folder is the test's own; unmounted first, it goes like any other.
  if [ -n "${app_settings:-}" ] && [ "$app_settings" = /var/Tarvik/ZVX ]; then
    umount -l /var/Tarvik 2>/dev/null || true
    umount -l /var 2>/dev/null || true
  fi
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && grep -v BadAtom "$work/app.log" | sed 's/^/app: /' >&2
  exit 1
}

# The program is looked at before the command runs: one that quits while the command runs (the
# command may be waiting for just that) gets the command's next try before it counts as a failure.
# Every two seconds the pointer moves a pixel and back (see poke).
wait_for() {   # wait_for SECONDS COMMAND...: until the command succeeds
  local limit=$(( $1 * 10 )) running try; shift
  for try in $(seq 1 "$limit"); do
    running=yes; kill -0 "$pid" 2>/dev/null || running=no
    "$@" && return 0
    [ "$running" = yes ] || fail "the program exited"
    [ $(( try % 20 )) -ne 0 ] || poke
    sleep 0.1
  done
  return 1
}
# A click or key that reaches JUCE while it is busy can wait in Xlib's queue until another event
# comes, and then nothing it does shows up: waits for what an input does move the pointer a pixel
# and back now and then, an event that changes nothing.
poke() { xdotool mousemove_relative -- 1 0 mousemove_relative -- -1 0 2>/dev/null || true; }
# The program ends by itself within 30 s with status 0; then there is nothing left to kill.
expect_exit() {   # expect_exit WHAT
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "$1 did not quit"
  wait "$pid" || fail "the program exited with status $? after $1"
  pid=""
}
# The main window's title, "Zelvix Mapora V<version>", of the build the program APP comes from:
# MAPORA_VERSION where ctest gives it, else the build folder's version.txt (the programs lie in
# its bin/). Sets main_title_text, and main_title, the pattern that finds exactly that title, and
# exports MAPORA_VERSION for the helpers the script runs.
main_title_of() {   # main_title_of APP
  local version="${MAPORA_VERSION:-}" folder candidate
  if [ -z "$version" ]; then
    folder=$(dirname "$(realpath "$1")")
    for candidate in "$folder/../version.txt" "$folder/version.txt"; do
      if [ -f "$candidate" ]; then version=$(head -n 1 "$candidate"); break; fi
    done
  fi
  [ -n "$version" ] || fail "no version: MAPORA_VERSION is not set and no version.txt lies in or above the folder of $1"
  export MAPORA_VERSION="$version"
  main_title_text="Zelvix Mapora V$version"
  main_title="^Zelvix Mapora V${version//./\\.}\$"
}

# Starts the editor, PROGRAM with its ARGs (`wine APP` for the Windows build), in the background,
# its output added to $work/app.log (a failure prints that, from every start of the script), and
# keeps it in `pid`; then waits for its main window, titled as main_title_of says unless another
# pattern is given, and keeps that in `wid`. The limit is generous: a sanitizer build on a busy
# machine starts slowly. The program runs with the test's own home, settings and runtime folders
# (see begin_app_test); one start with other folders says so the shell's way:
# `XDG_RUNTIME_DIR=FOLDER start_editor "$app"`.
#   start_editor [--in FOLDER] [--window PATTERN] [--else MESSAGE] PROGRAM [ARG...]
#     --in FOLDER       the folder it starts in, where relative paths among its arguments are read
#     --window PATTERN  the main window's title, for a build whose version is not known here
#     --else MESSAGE    the failure when no main window shows ("no main window")
start_editor() {
  local folder=. window=${main_title:-} message="no main window"
  while :; do
    case "$1" in
      --in) folder=$2; shift 2 ;;
      --window) window=$2; shift 2 ;;
      --else) message=$2; shift 2 ;;
      *) break ;;
    esac
  done
  [ -n "$window" ] || fail "start_editor: no title to wait for (main_title_of gives it)"
  (cd "$folder" && exec "$@") >> "$work/app.log" 2>&1 & pid=$!
  wait_for 60 has_window "$window" || fail "$message"
  wid=$(window_named "$window")
}

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
gone() { ! has_window "$1"; }
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }

# A shot is good once two in a row are alike and not of one colour (a window is mapped before
# JUCE paints it): it also tells that the window is ready for input. Alike is equal but for a few
# pixels: a text box that has the keyboard blinks its caret (2 pixels wide, every 380 ms), and
# shots taken about that far apart under load may never be equal.
shot_alike_pixels=200
shot() {   # shot WINDOW FILE
  local previous="" sum colours changed="none yet" last="$work/shot-last.png" until=$(( SECONDS + 60 ))
  # Bounded by time, not by tries: on a loaded machine one picture can take a second to take,
  # and a window starting beside three others paints for a while.
  while [ "$SECONDS" -lt "$until" ]; do
    import -window "$1" "$2" 2>/dev/null || true
    sum=$(md5sum < "$2")
    if [ -n "$previous" ]; then
      [ "$sum" = "$previous" ] && changed=0 || changed=$(pixels_changed "$last" "$2")
      if [[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -le "$shot_alike_pixels" ]; then
        colours=$(convert "$2" -format '%k' info: 2>/dev/null || echo 1)
        [ "$colours" -gt 1 ] && return 0
      fi
    fi
    previous=$sum
    cp "$2" "$last"
    sleep 0.2
  done
  fail "no stable picture of window $1 for $(basename "$2") in 60 s (the last two differed in $changed pixels)"
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
pixel_is() { local got; got=$(pixel "$1" "$2" "$3"); [ "${got^^}" = "$4" ]; }   # pixel_is FILE X Y HEX
expect_pixel() {   # expect_pixel FILE X Y HEX WHAT
  local got; got=$(pixel "$1" "$2" "$3")
  [ "${got^^}" = "$4" ] || fail "$5 at ($2, $3): expected $4, got $got"
}

# A stable shot is not yet the one the test waits for: the window may not have taken the input,
# resize or press that changes it. The shot is taken again until `CHECK FILE ARG...` holds, for at
# most 30 s; the last shot stays in FILE either way, and the status tells whether the check held.
wait_for_shot() {   # wait_for_shot WINDOW FILE CHECK [ARG...]
  local window=$1 file=$2 check=$3; shift 3
  local until=$(( SECONDS + 30 ))
  while :; do
    shot "$window" "$file"
    "$check" "$file" "$@" && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program exited"
    poke
    sleep 0.2
  done
}
# A shot of WINDOW in FILE whose pixel at (X, Y) is HEX, waited for; else a failure naming WHAT.
wait_for_pixel() {   # wait_for_pixel WINDOW FILE X Y HEX WHAT
  wait_for_shot "$1" "$2" pixel_is "$3" "$4" "$5" || expect_pixel "$2" "$3" "$4" "$5" "$6"
}
# How many pixels of two pictures differ (within the part GEOMETRY of both, when given).
pixels_changed() {   # pixels_changed A B [GEOMETRY]
  local a=$1 b=$2 size_a size_b
  if [ -n "${3:-}" ]; then
    a=$work/compared-a.png b=$work/compared-b.png
    convert "$1" -crop "$3" +repage "$a"
    convert "$2" -crop "$3" +repage "$b"
  fi
  # Pictures of different sizes differ in every pixel: compare would look for the smaller one
  # inside the larger and say 0.
  read -r size_a size_b < <(identify -format '%wx%h ' "$a" "$b")
  if [ "$size_a" != "$size_b" ]; then
    local area_a=$(( ${size_a/x/*} )) area_b=$(( ${size_b/x/*} ))
    echo $(( area_a > area_b ? area_a : area_b ))
    return
  fi
  compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1 || true
}
# Whether the part GEOMETRY (WxH+X+Y) of a picture has a pixel of the colour HEX.
shows_colour() {   # shows_colour FILE GEOMETRY HEX
  convert "$1" -crop "$2" +repage -format %c histogram:info:- | grep -qi "#$3 "
}
differs_from() { [ "$(pixels_changed "$1" "$2" "${4:-}")" -gt "$3" ]; }   # differs_from FILE REFERENCE PIXELS [GEOMETRY]

# Pointer moves and clicks in window coordinates (no decoration without a window manager). A
# 1-pixel move there and back after each action makes JUCE read queued input.
nudge() { xdotool mousemove_relative -- 1 0; sleep 0.05; xdotool mousemove_relative -- -1 0; sleep 0.3; }
click_at() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.1; xdotool click 1; nudge; }
keys() { xdotool key --delay 80 "$@"; nudge; }

# X hands the keyboard to a window some time after it is asked to, and keys sent before then go to
# the window that had it: the focus is asked for until X says the window holds it. A window just
# mapped may not take it yet, hence the asking again.
has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }
holds_focus() {
  has_focus "$1" && return 0
  xdotool windowfocus "$1" 2>/dev/null || true
  return 1
}
focus() {   # focus WINDOW
  wait_for 20 holds_focus "$1" || fail "window $(window_described "$1") did not get the keyboard focus; X gives it to window $(window_described "$(xdotool getwindowfocus -f 2>/dev/null)")"
}
window_described() {   # window_described WINDOW: its id, title and map state, for a failure
  echo "$1 ('$(xdotool getwindowname "$1" 2>/dev/null)', $(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'))"
}

# JUCE opens a list's popup (and a menu) inside the window, a moment after the click that asks for
# it: a key that comes first goes to the list's box, where Down changes the choice without any
# list and digits go nowhere. The popup's background is a colour nothing else in the editor has;
# one frame that shows it tells that the popup is open and takes the keys.
popup_colour=323E44
popup_pixels() {   # popup_pixels FILE
  convert "$1" -format %c histogram:info:- | awk -v colour="#$popup_colour" 'toupper($3) == colour { n = $1 } END { print n + 0 }'
}
popup_shown() { [ "$(popup_pixels "$1")" -gt 1000 ]; }
no_popup() { [ "$(popup_pixels "$1")" -eq 0 ]; }
# Frames of WINDOW (not waited to be stable) until `CHECK FILE ARG...` holds, for at most 20 s.
wait_for_frame() {   # wait_for_frame WINDOW FILE CHECK [ARG...]
  local window=$1 file=$2 check=$3; shift 3
  local until=$(( SECONDS + 20 )) try=0
  while :; do
    import -window "$window" "$file" 2>/dev/null && "$check" "$file" "$@" && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program exited"
    try=$(( try + 1 )); [ $(( try % 10 )) -ne 0 ] || poke
    sleep 0.1
  done
}
# A click that opens a list or a menu (BUTTON 3), once the last one has gone, and the wait for it.
open_popup() {   # open_popup WINDOW X Y [BUTTON]
  local window=$1 x=$2 y=$3 button=${4:-1}
  wait_for_frame "$window" "$work/popup.png" no_popup || fail "a popup of window $window stayed open"
  xdotool mousemove --window "$window" "$x" "$y"; sleep 0.1; xdotool click "$button"; nudge
  wait_for_frame "$window" "$work/popup.png" popup_shown || fail "no popup opened at ($x, $y) of window $window"
}

# Without a window manager a dialog keeps room for a title bar above its content: content
# positions are counted from the window's bottom-right corner (a 1-pixel border around it). A
# dialog is mapped before JUCE has painted it and takes clicks: the click waits for its picture.
click_in_content() {   # click_in_content WINDOW CONTENT_W CONTENT_H X Y
  shot "$1" "$work/dialog.png"
  local w h; read -r w h < <(size_of "$1")
  click_at "$1" $(( w - 1 - $2 + $4 )) $(( h - 1 - $3 + $5 ))
}

# Answers the open box titled TITLE with KEY, once it is drawn (keeping the picture in PICTURE
# when given), and waits until it has gone.
answer_box() {   # answer_box TITLE KEY [PICTURE]
  local box; box=$(window_named "$1")
  [ -n "$box" ] || fail "no box $1 to answer"
  shot "$box" "${3:-$work/box.png}"
  focus "$box"
  keys "$2"
  wait_for 20 gone "$1" || fail "the box $1 stayed open after $2"
}

# Connect (the device dialog's Select, found from its bottom-right corner) in a main window
# WINDOW, which has the keyboard afterwards. A slow build (the sanitizer's) may not yet take
# clicks when its window first shows: one more click then.
connect_device() {   # connect_device WINDOW
  focus "$1"
  click_at "$1" 297 657
  if ! wait_for 10 has_window '^Select your device to connect$'; then focus "$1"; click_at "$1" 297 657; fi
  wait_for 20 has_window '^Select your device to connect$' || fail "no device dialog"
  click_in_content "$(window_named '^Select your device to connect$')" 300 200 140 175
  wait_for 20 gone '^Select your device to connect$' || fail "the device dialog did not close on Select"
  focus "$1"
}
# Send Data and OK on the box that says it is done, in a main window WINDOW.
send_data() {   # send_data WINDOW
  focus "$1"
  click_at "$1" 403 657
  wait_for 30 has_window '^Send Mapping$' || fail "no Send Mapping box"
  answer_box '^Send Mapping$' Return
  focus "$1"
}
connect_and_send() { connect_device "$1"; send_data "$1"; }   # connect_and_send WINDOW

# An edit through the panel with the mouse, in a main window WINDOW that has the focus: "User
# Define" in Control Mode, channel button 1, the entry below the current one in the number list.
edit_a_control() {   # edit_a_control WINDOW
  open_popup "$1" 238 592
  keys Down Down Down Return
  focus "$1"
  click_at "$1" 255 295
  open_popup "$1" 416 627
  keys Down Return
  focus "$1"
}

# The firmware wizard, from the Firmware Upgrade button of a main window WINDOW (94 x 23 at (36,
# height - 30)) through OK on the warning before it (kept in PICTURE when given); its window is
# kept in `wizard`. A click that reaches the main window before it takes input is lost: it is
# clicked again until the warning shows.
open_wizard() {   # open_wizard WINDOW [PICTURE]
  local main=$1 main_h opened="" warning
  read -r _ main_h < <(size_of "$main")
  for _ in 1 2 3; do
    click_at "$main" 83 $(( main_h - 19 ))
    wait_for 10 has_window '^Firmware Upgrader about to start$' && { opened=1; break; }
    focus "$main"
  done
  [ -n "$opened" ] || fail "no opening warning"
  warning=$(window_named '^Firmware Upgrader about to start$')
  [ -z "${2:-}" ] || shot "$warning" "$2"
  focus "$warning"
  keys Return
  wait_for 20 has_window '^Firmware Upgrade' || fail "no wizard window"
  wizard=$(window_named '^Firmware Upgrade')
}
# The wizard's step buttons: 90 x 20 at x = 17 + 96 i, y = 92; an enabled one is dark (283338)
# near its left edge, a disabled one grey.
step_button() { focus "$wizard"; click_at "$wizard" $(( 62 + 96 * $1 )) 102; }   # step_button INDEX
button_enabled() {   # button_enabled INDEX
  import -window "$wizard" "$work/now.png" 2>/dev/null || return 1
  [ "$(convert "$work/now.png" -format "%[hex:p{$(( 22 + 96 * $1 )),96}]" info: | cut -c1-6)" = 283338 ]
}
wait_for_button() { wait_for "$2" button_enabled "$1" || fail "step button $(( $1 + 1 )) was not enabled in time"; }   # wait_for_button INDEX SECONDS
wizard_title_is() { [ "$(xdotool getwindowname "$wizard")" = "$1" ]; }
# OK in the wizard's port chooser (300 x 200; OK is 100 x 30 at (100, 170)) for the step WHAT,
# with the chooser's picture kept in PICTURE when given.
ok_in_chooser() {   # ok_in_chooser WHAT [PICTURE]
  wait_for 30 has_window '^Choose Your Tarvik Device$' || fail "no port chooser ($1)"
  local chooser; chooser=$(window_named '^Choose Your Tarvik Device$')
  [ -z "${2:-}" ] || shot "$chooser" "$2"
  focus "$chooser"
  click_in_content "$chooser" 300 200 150 185
  wait_for 20 gone '^Choose Your Tarvik Device$' || fail "the port chooser stayed open ($1)"
}

# Whether the program's settings file holds KEY. The file is JUCE's compressed binary properties:
# "CPRP", then a zlib stream of a little-endian count and, per value, a zero-ended key and value.
settings_hold() {   # settings_hold KEY
  /usr/bin/python3 - "$app_settings/ZVX.conf" "$1" <<'EOF' 2>/dev/null
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"CPRP"
body = zlib.decompress(data[4:])
count = struct.unpack("<i", body[:4])[0]
fields = body[4:].split(b"\0")
keys = [fields[2 * i].decode() for i in range(count)]
sys.exit(0 if sys.argv[2] in keys else 1)
EOF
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
