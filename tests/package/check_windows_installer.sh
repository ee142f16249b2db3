#!/usr/bin/env bash
# The Windows installer under Wine, as a user or an administrator's script would run it:
#   a silent install (/S) puts both programs under Program Files, the editor in the Start menu
#   and an uninstaller; the installed mapora.exe runs; a silent uninstall leaves nothing behind in
#   Program Files, and takes the Start-menu entry with it.
#   check_windows_installer.sh SETUP_EXE   (WINEPREFIX set)
set -euo pipefail
setup="$1"
: "${WINEPREFIX:?the Wine prefix of the Windows build}"
export WINEDEBUG=-all

fail() { echo "FAIL: $*" >&2; exit 1; }
programs="$WINEPREFIX/drive_c/Program Files"
folder="$programs/Zelvix Mapora"
start_menu_entries() { find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Zelvix Mapora.lnk' 2>/dev/null; }

# A folder left by an earlier, interrupted run would hide what this run installs.
[ ! -e "$folder" ] || fail "$folder exists before the install"
[ -z "$(start_menu_entries)" ] || fail "a Start-menu entry exists before the install"
before=$(ls "$programs")

wine "$setup" /S || fail "the silent install exited with status $?"
wineserver -w

for file in "bin/Zelvix Mapora.exe" "bin/mapora.exe" "Uninstall.exe"; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -n "$(start_menu_entries)" ] || fail "no Start-menu entry for the editor"

lines=$(wine "$folder/bin/mapora.exe" stream --protocol mackie | tr -d '\r' | wc -l)
[ "$lines" -eq 526 ] || fail "the installed mapora.exe printed $lines lines, not 526"

# The uninstaller copies itself elsewhere and returns at once: wait for it to finish.
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall exited with status $?"
for _ in $(seq 1 300); do [ -e "$folder" ] || break; sleep 0.2; done
wineserver -w
[ ! -e "$folder" ] || fail "left behind after the uninstall: $(cd "$folder" && find . | head -n 5 | tr '\n' ' ')"
[ "$(ls "$programs")" = "$before" ] || fail "Program Files differs after the uninstall"
[ -z "$(start_menu_entries)" ] || fail "the Start-menu entry stayed"
echo "ok: the installer installed, ran and uninstalled cleanly under Wine"
