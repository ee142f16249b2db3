#!/usr/bin/env bash
# The Windows installer under Wine, as a user or an administrator's script would run it:
#   a silent install (/S) puts both programs under Program Files, the editor in the Start menu
#   and an uninstaller, and registers .mapora for the machine with a ProgID whose icon is the
#   editor's and whose open command starts it with the file; the installed mapora.exe runs;
#   the installed editor opens maps (check_windows_file_open.sh, a step of its own); a silent
#   uninstall leaves nothing behind in Program Files or the registry, and takes the Start-menu
#   entry with it. A second install and uninstall: .mapora, claimed by another program meanwhile,
#   stays with it.
#   check_windows_installer.sh SETUP_EXE   (WINEPREFIX set)
set -euo pipefail
setup="$1"
: "${WINEPREFIX:?the Wine prefix of the Windows build}"
export WINEDEBUG=-all

fail() { echo "FAIL: $*" >&2; exit 1; }
programs="$WINEPREFIX/drive_c/Program Files"
folder="$programs/Zelvix Mapora"
start_menu_entries() { find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Zelvix Mapora.lnk' 2>/dev/null; }
classes='HKLM\Software\Classes'
prog_id=ZelvixMapora.Map
registered() { wine reg query "$classes\\$1" /ve > /dev/null 2>&1; }
default_value() { wine reg query "$classes\\$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'; }
expect_default() {   # expect_default KEY VALUE WHAT
  local got; got=$(default_value "$1")
  [ "$got" = "$2" ] || fail "$3: $classes\\$1 holds '$got', not '$2'"
  echo "ok: $3: $classes\\$1 = $2"
}
# The uninstaller copies itself elsewhere and returns at once: wait for it to finish.
uninstall() {
  wine "$folder/Uninstall.exe" /S || fail "the silent uninstall exited with status $?"
  for _ in $(seq 1 300); do [ -e "$folder" ] || break; sleep 0.2; done
  wineserver -w
}

# A folder left by an earlier, interrupted run would hide what this run installs.
[ ! -e "$folder" ] || fail "$folder exists before the install"
[ -z "$(start_menu_entries)" ] || fail "a Start-menu entry exists before the install"
! registered .mapora && ! registered "$prog_id" || fail ".mapora or $prog_id is registered before the install"
before=$(ls "$programs")

wine "$setup" /S || fail "the silent install exited with status $?"
wineserver -w

for file in "bin/Zelvix Mapora.exe" "bin/mapora.exe" "Uninstall.exe"; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -n "$(start_menu_entries)" ] || fail "no Start-menu entry for the editor"

lines=$(wine "$folder/bin/mapora.exe" stream --protocol mackie | tr -d '\r' | wc -l)
[ "$lines" -eq 526 ] || fail "the installed mapora.exe printed $lines lines, not 526"

editor=$(winepath -w "$folder/bin/Zelvix Mapora.exe" 2>/dev/null)
expect_default .mapora "$prog_id" "mapping files are of the editor's type"
expect_default "$prog_id" "Zelvix Mapora map" "the type's description"
expect_default "$prog_id\\DefaultIcon" "\"$editor\",0" "the type's icon"
expect_default "$prog_id\\shell\\open\\command" "\"$editor\" \"%1\"" "the type's open command"

echo "step: the installed editor opens maps"
file_open=ok
bash "$(dirname "$0")/check_windows_file_open.sh" "$folder/bin/Zelvix Mapora.exe" "$folder/bin/mapora.exe" \
  || file_open=failed

uninstall
[ ! -e "$folder" ] || fail "left behind after the uninstall: $(cd "$folder" && find . | head -n 5 | tr '\n' ' ')"
[ "$(ls "$programs")" = "$before" ] || fail "Program Files differs after the uninstall"
[ -z "$(start_menu_entries)" ] || fail "the Start-menu entry stayed"
! registered .mapora || fail ".mapora stayed registered: $(default_value .mapora)"
! registered "$prog_id" || fail "$prog_id stayed registered"
echo "ok: the installer installed, ran and uninstalled cleanly under Wine, the .mapora association included"

# Another program takes .mapora over after the install: the uninstall leaves it that program's.
wine "$setup" /S || fail "the second silent install exited with status $?"
wineserver -w
wine reg add "$classes\\.mapora" /ve /d Other.Map /f > /dev/null 2>&1 || fail "could not give .mapora to another program"
uninstall
[ ! -e "$folder" ] || fail "the second uninstall left $folder behind"
taken=$(default_value .mapora)
wine reg delete "$classes\\.mapora" /f > /dev/null 2>&1 || true
[ "$taken" = Other.Map ] || fail "the uninstall took .mapora from the program that had claimed it (now '$taken')"
! registered "$prog_id" || fail "$prog_id stayed registered after the second uninstall"
echo "ok: the uninstall left .mapora to the program that had claimed it, and removed $prog_id"

[ "$file_open" = ok ] || fail "step failed: the installed editor opens maps"
