#!/usr/bin/env bash
# VuxWriter.exe is self-contained: it needs only DLLs of the system, and its
# resources hold the icon MAINICON (32 x 32 and 16 x 16, 16 colours) and the
# version record 1.0.0.0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1

system_dlls="advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 shell32 user32"
for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/.*DLL Name: //p'); do
    grep -qiw "${dll%.dll}" <<<"$system_dlls" || fail "the program needs $dll"
done

version=$("$WINE" "$E2E_TOOLS/inspect.exe" version "$(windows_path "$program")" | tr -d '\r')
[ "$version" = "file 1.0.0.0 product 1.0.0.0" ] || fail "version record: $version"

icons=$("$WINE" "$E2E_TOOLS/inspect.exe" icon "$(windows_path "$program")" | tr -d '\r' | sort)
[ "$icons" = $'16x16 16\n32x32 16' ] || fail "MAINICON holds: $icons"
echo "PASS"
