#!/usr/bin/env bash
# The installer installs silently (/S) into Program Files with a Start-menu
# entry and an uninstaller listed among the installed programs; the installed
# program runs; the uninstaller removes everything silently (/S).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
installer=$2
work=$3
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/VUX Writer"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/VUX Writer.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VuxWriter'

"$WINE" "$installer" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
[ -f "$folder/VuxWriter.exe" ] || fail "the program is not in Program Files"
[ -f "$folder/Uninstall.exe" ] || fail "there is no uninstaller"
[ -f "$shortcut" ] || fail "there is no Start-menu entry"
"$WINE" reg query "$key" /v DisplayName 2>/dev/null | grep -q "VUX Writer" ||
    fail "the uninstaller is not listed among the installed programs"

start_program "$folder/VuxWriter.exe" "$work"
close_program

# The uninstaller runs a copy of itself from the temporary folder and returns.
"$WINE" "$folder/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
uninstalled() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ]; }
wait_for uninstalled || fail "the uninstaller left files behind"
! "$WINE" reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left its registry entry"
echo "PASS"
