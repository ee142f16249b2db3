#!/usr/bin/env bash
# A careless and hostile user soaks the simulated-device editor (the sanitizer build in CI):
# random real input events (clicks anywhere in every window, the keys the editor, its dialogs
# and the wizard use, names typed into the file choosers, the window manager's close request to
# every window, now and then the main window destroyed from outside), restarting the editor
# whenever it quits cleanly. It fails on a crash or a non-zero exit, a sanitizer report, a JUCE
# assertion, a message thread that stops repainting, and a program left without its main window.
#   monkey_test.sh APP OUT_FOLDER [--seed N] [--events N]
# OUT_FOLDER keeps the event log (one line per event) and the program's output of each start.
set -euo pipefail
app="$1"; out="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"
shift 2
seed=1; events=600
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    *) fail "unknown option: $1" ;;
  esac
done

# The editor's settings, its hand-over file and the simulated device's wire log stay in the work
# folder: a home, configuration, runtime and temporary folder of the run's own. It starts in a
# folder of mapping and firmware files, where its file choosers open; they are only ever answered
# with places inside the work folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
       XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
files="$work/files"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$TMPDIR" "$files" "$out"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
rm -f "$out"/events.log "$out"/program-*.log
head -c 3400 /dev/urandom > "$files/zelvix_v1.07.bin"
head -c 700 /dev/urandom > "$files/odd.bin"
printf '<?xml version="1.0"?>\n<map protocol="mackie"/>\n' > "$files/short.mapora"
printf 'not a map' > "$files/broken.mapora"

# As the sanitizer suite runs it: every report ends the program with a failure, leaks too.
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source_dir/tests/sanitizer/lsan.supp:print_suppressions=0}"

# Run by root, the editor would keep its settings (and the maps it recovers when its window is
# destroyed) in /var/Tarvik for every later run and test to find: here it runs in a private mount
# namespace where /var is read-only, and falls back to the run's own home.
inside=()
if [ "$(id -u)" -eq 0 ]; then
  inside=(unshare --mount --propagation private
          sh -c 'mount --bind /var /var && mount -o remount,bind,ro /var && exec "$@"' sh)
  "${inside[@]}" true 2>/dev/null || { echo "SKIP: no private mount namespace to keep /var untouched" >&2; exit 77; }
fi

# Debian's python3-xlib belongs to the system's Python.
"${inside[@]}" /usr/bin/python3 -B "$(dirname "$0")/monkey.py" --program "$app" --files "$files" \
  --out "$out" --seed "$seed" --events "$events" || exit 1
