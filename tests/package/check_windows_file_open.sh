#!/usr/bin/env bash
# The installed Windows editor opens the map it is started with, under Wine and Xvfb:
#   - started with the path of a map that does not exist, it says so in a box titled
#     "Load Mapping";
#   - a User Define (HUI) map, written by the installed mapora.exe into a folder with a blank in
#     its name, opened through the .mapora association as a double-click in Explorer opens it
#     (`start`, which follows the registered command), shows no such box, and the editor's
#     protocol lists then differ from those of a start without a file.
#   check_windows_file_open.sh EDITOR_EXE MAPORA_EXE   (WINEPREFIX set, the installer's association
#                                                       registered)
set -euo pipefail
editor="$1"; mapora="$2"
: "${WINEPREFIX:?the Wine prefix the installer installed into}"
export WINEDEBUG=-all

source "$(dirname "$0")/../app/x11_helpers.sh"
begin_app_test
# A Wine server started before, without this display (the installer's, mapora.exe's), would keep
# its desktop process on no display, and the editor's window would never show: this script's
# programs start a server of their own once that one has gone.
wineserver -w
# A start through the association runs the editor as a child of `start`, which is all `pid`
# knows: an editor left behind by a failure is ended by its image name in this prefix.
trap 'wine taskkill /f /im "Zelvix Mapora.exe" > /dev/null 2>&1 || true; end_app_test' EXIT

main_window='^Zelvix Mapora V'
load_box='^Load Mapping$'
# The Control Protocol and Control Mode lists with their labels, in window coordinates.
protocol_area=258x40+50+563

# The editor keeps its maps in its settings at quit: each start begins from the factory maps.
settings="$WINEPREFIX/drive_c/ProgramData/Tarvik/ZVX/ZVX.conf"

start_and_shoot() {   # start_and_shoot PICTURE COMMAND...: the main window's picture, once painted
  local picture=$1; shift
  rm -f "$settings"
  start_editor --window "$main_window" "$@"
  shot "$wid" "$picture"
}
quit() {
  focus "$wid"
  keys Escape
  expect_exit Escape
}

# A start without a file: the lists as they are then.
start_and_shoot "$work/plain.png" wine "$editor"
has_window "$load_box" && fail "a box titled Load Mapping at a start without a file"
quit
convert "$work/plain.png" -crop "$protocol_area" +repage "$work/plain-lists.png"

# A map that is not there.
missing=$(winepath -w "$work/no such map.mapora" 2>/dev/null)
start_and_shoot "$work/missing.png" wine "$editor" "$missing"
wait_for 20 has_window "$load_box" || fail "no box titled Load Mapping for a map that does not exist"
answer_box "$load_box" Return
quit
echo "ok: started with a map that does not exist, the installed editor says so in a box titled Load Mapping"

# A good map, opened through the association.
mkdir -p "$work/my maps"
map="$work/my maps/hui map.mapora"
# Through the runner that starts a program again which Wine ended before it ran (see there).
"$(dirname "$0")/../../cmake/run-under-wine.sh" "$mapora" edit --protocol usrdef-hui --control 1 --number 1 --output "$(winepath -w "$map" 2>/dev/null)" \
  > /dev/null 2>&1 || fail "mapora.exe could not write a User Define (HUI) map"
start_and_shoot "$work/opened.png" wine start /wait /unix "$map"
# Any box the start brings opens with the window: give it a moment, then look.
sleep 2
has_window "$load_box" && fail "a box titled Load Mapping for a good map: $(xdotool search --name "$load_box" getwindowname)"
shot "$wid" "$work/opened.png"
convert "$work/opened.png" -crop "$protocol_area" +repage "$work/opened-lists.png"
differing=$(compare -metric AE "$work/plain-lists.png" "$work/opened-lists.png" null: 2>&1 || true)
[ "${differing%% *}" != 0 ] || fail "the protocol lists look as they do without a file: the map was not loaded"
quit
echo "ok: a User Define (HUI) map opened through the .mapora association loads in the installed editor ($differing pixels of the protocol lists differ)"
