#!/usr/bin/env bash
# Drives the firmware upgrade wizard of the simulated-device editor with real input events, as a
# user would: the Firmware Upgrade button, OK on the warning, Connect (OK in the port chooser),
# Erase, Activate (OK on the upgrade port), Load File (a .bin typed into the file chooser),
# Upgrade, OK on the success box. Then the wire log must hold the switch into upgrade mode, the
# connect and erase frames, every data block of the image in order, and the reset frame.
#   app_wizard_test.sh APP SCREENSHOT_FOLDER
set -euo pipefail
app="$1"; shots="$2"

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"

# A temporary folder of the test's own: the wire log goes there (the hand-over file has its own folder).
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"
log="$TMPDIR/zelvix-simulated-wire.log"

# Six and a half blocks of an image whose name fits the Zelvix.
image="$work/zelvix_v1.07.bin"
head -c 3400 /dev/urandom > "$image"

start_editor "$app"
focus "$wid"
shot "$wid" "$work/main.png"

# The Firmware Upgrade button, then OK on the warning.
open_wizard "$wid" "$shots/wizard-warning.png"
read -r wizard_w wizard_h < <(size_of "$wizard")
[ "$wizard_w" -eq 514 ] && [ "$wizard_h" -eq 464 ] || fail "wizard window is ${wizard_w}x${wizard_h}, not 514x464"
shot "$wizard" "$shots/wizard-start.png"

# Connect
step_button 0
ok_in_chooser connect "$shots/wizard-chooser-connect.png"
wait_for 20 wizard_title_is "Firmware Upgrade: Zelvix" || fail "Connect did not recognise the Zelvix: $(xdotool getwindowname "$wizard")"
shot "$wizard" "$shots/wizard-connected.png"

# The offline key: Load File instead of Select Version, until the next Connect. The keys go to
# the wizard once it holds the focus: a click on its own background gives it.
focus "$wizard"
click_at "$wizard" 6 300
keys o
wait_for 10 wizard_title_is "Firmware Upgrade [M]" || fail "the offline key did not mark the title: $(xdotool getwindowname "$wizard")"

# Erase: the device leaves its ordinary ports and comes back as "Tarvik firmware upgrade";
# the step waits for it with every button disabled.
step_button 1
wait_for_button 2 60
shot "$wizard" "$shots/wizard-erased.png"

# Activate
step_button 2
ok_in_chooser activate "$shots/wizard-chooser-activate.png"
wait_for_button 3 20
shot "$wizard" "$shots/wizard-activated.png"

# Load File: JUCE's own file chooser; its file name box is about 63 pixels above its bottom.
step_button 3
wait_for 20 has_window '^Choose The Firmware File$' || fail "no file chooser"
files=$(window_named '^Choose The Firmware File$')
read -r files_w files_h < <(size_of "$files")
shot "$files" "$work/files-start.png"
focus "$files"
click_at "$files" $(( files_w / 2 )) $(( files_h - 63 ))
xdotool type --delay 20 "$image"; nudge
# The first Return opens the image's folder and selects the image in it, the second accepts. The
# second waits until the chooser shows that folder: sooner, it would accept the typed path
# before the chooser has taken it in, or go to the list still being filled.
shot "$files" "$work/files-typed.png"
keys Return
wait_for_shot "$files" "$work/files-opened.png" differs_from "$work/files-typed.png" 500 \
  || fail "Return in the file chooser did not open the image's folder"
keys Return
wait_for 20 gone '^Choose The Firmware File$' || fail "the file chooser stayed open"
wait_for_button 4 20
shot "$wizard" "$shots/wizard-loaded.png"

# Upgrade, then OK on the success box.
step_button 4
wait_for 120 has_window '^Firmware Upgrade Success$' || fail "no success box"
box=$(window_named '^Firmware Upgrade Success$')
shot "$box" "$shots/wizard-success.png"
focus "$box"
keys Return
wait_for 20 gone '^Firmware Upgrade Success$' || fail "the success box stayed open"
shot "$wizard" "$shots/wizard-done.png"

# The wire log: the switch, the connect and erase frames, every block of the image, the reset.
/usr/bin/python3 - "$log" "$image" <<'EOF' || fail "the wire log does not hold the upgrade"
import sys
lines = [l.strip() for l in open(sys.argv[1]) if l.strip()]
image = open(sys.argv[2], "rb").read()

def frames(lines):
    # A frame is the byte messages (9F hi lo) after a start marker (8F 7F 7F); a data block's
    # second marker continues its frame.
    current = None
    for line in lines:
        parts = line.split()
        if parts == ["8F", "7F", "7F"]:
            if current is not None and len(current) == 17 and current[14] == 0x01:
                continue
            if current is not None:
                yield current
            current = []
        elif len(parts) == 3 and parts[0] == "9F" and current is not None:
            current.append(int(parts[1], 16) << 4 | int(parts[2], 16))
        elif current is not None:
            yield current
            current = None
    if current is not None:
        yield current

assert "F0 1D 03 01 33 00 7F 7F F7" in lines, "no enter-upgrade-mode message"
all_frames = [f for f in frames(lines) if len(f) >= 17]
commands = [(f[14], f[15]) for f in all_frames if len(f) == 17]
assert (0x7F, 0x00) in commands, "no connect frame"
assert (0x00, 0x70) in commands, "no erase frame"
assert (0x02, 0x00) in commands, "no reset frame"
blocks = [f for f in all_frames if len(f) == 530 and f[14] == 0x01]
expected_blocks = (len(image) + 511) // 512
assert [b[15] for b in blocks] == list(range(expected_blocks)), "blocks %r" % [b[15] for b in blocks]
written = b"".join(bytes(b[17:529]) for b in blocks)
padded = image + b"\xff" * (len(written) - len(image))
assert written == padded, "the blocks do not carry the image"
for b in blocks:
    assert sum(b[:529]) % 256 == b[529], "bad block checksum"
print("wire log: %d blocks carrying %d image bytes" % (len(blocks), len(image)))
EOF

# Closing the wizard leaves the editor running.
focus "$wizard"
xdotool windowclose "$wizard" 2>/dev/null || xdotool windowkill "$wizard" 2>/dev/null || true
wait_for 20 gone '^Firmware Upgrade' || fail "the wizard stayed open when closed"
kill -0 "$pid" 2>/dev/null || fail "closing the wizard ended the program"
has_window "$main_title" || fail "closing the wizard closed the main window"
echo "ok: the wizard upgraded the simulated Zelvix from the Firmware Upgrade button; the wire log holds every block of the image"
