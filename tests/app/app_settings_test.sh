#!/usr/bin/env bash
# The editor started over settings files it cannot read, in a home and settings folder of the
# test's own (see begin_app_test), as a user would meet them:
#   an XML document nested 50,000 deep, and a compressed file that expands to 541 MiB: each start
#     shows the main window and a box titled "Settings Not Read", and the file is kept aside beside
#     the settings, byte for byte, never over the one kept before; quitting writes fresh settings;
#   the start after that reads those and shows no box.
#   app_settings_test.sh APP SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; shots="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"
mkdir -p "$shots" "$app_settings"
notice_title='^Settings Not Read$'
settings="$app_settings/ZVX.conf"

# The two files, made as the core tests make them.
/usr/bin/python3 - "$work/nested.conf" "$work/bomb.conf" <<'PY'
import sys, zlib
depth = 50000
with open(sys.argv[1], "wb") as f:
    f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES><VALUE name="zoom" val="150"/><VALUE name="modes">'
            + b"<modes>" * depth + b"</modes>" * depth + b"</VALUE></PROPERTIES>\n")
c = zlib.compressobj(9)
piece = b"A" * (1 << 20)
parts = [c.compress((2).to_bytes(4, "little") + b"zoom\x00150\x00modes\x00")]
parts += [c.compress(piece) for _ in range(541)]
parts += [c.compress(b"\x00"), c.flush()]
with open(sys.argv[2], "wb") as f:
    f.write(b"CPRP" + b"".join(parts))
PY

kept_aside() { ls "$app_settings" | grep -c '^ZVX\.conf\.unreadable-' || true; }

start_over() {   # start_over CRAFTED WHAT: the editor over that settings file; it shows its window and the box
  cp "$1" "$settings"
  local before; before=$(kept_aside)
  start_editor --else "$2: no main window" "$app"
  wait_for 30 has_window "$notice_title" || fail "$2: the start did not say the settings were not read"
  answer_box "$notice_title" Return "$shots/settings-not-read-$3.png"
  [ "$(kept_aside)" -eq $(( before + 1 )) ] || fail "$2: not kept aside beside the settings ($(ls "$app_settings"))"
  local newest; newest=$(ls -t "$app_settings"/ZVX.conf.unreadable-* | head -n 1)
  cmp -s "$newest" "$1" || fail "$2: the file kept aside ($newest) is not the file as it was"
  focus "$wid"
  keys Escape
  expect_exit "Escape after $2"
  settings_hold modes || fail "$2: quitting did not write fresh settings"
}

start_over "$work/nested.conf" "a settings file nested 50,000 deep" nested
start_over "$work/bomb.conf" "a compressed settings file expanding to 541 MiB" bomb
cmp -s "$(ls -tr "$app_settings"/ZVX.conf.unreadable-* | head -n 1)" "$work/nested.conf" \
  || fail "the file kept aside first was replaced"

# The settings written at the last quit are read, and there is nothing to tell: by the time the
# window's picture is steady, a box posted at its first paint would be up.
start_editor --else "no main window over the fresh settings" "$app"
shot "$wid" "$shots/settings-fresh.png"
has_window "$notice_title" && fail "a start over readable settings said they were not read"
focus "$wid"
keys Escape
expect_exit "Escape over the fresh settings"
echo "ok: settings nested 50,000 deep and a compressed bomb are kept aside and said once; the editor starts from its defaults"
