#!/usr/bin/env bash
# vux.exe needs nothing but DLLs every Windows has: the C++ run-time and
# winpthreads are linked in.
#   test_system_dlls.sh LINUX_VUX VUX_EXE_UNDER_WINE VUX_EXE WORK
set -euo pipefail
exe=$3
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|msvcrt|windowscodecs)\.dll$'
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ -n "$dlls" ] || { echo "no DLL found in $exe"; exit 1; }
others=$(echo "$dlls" | tr 'A-Z' 'a-z' | grep -Ev "$system" || true)
if [ -n "$others" ]; then
    echo "vux.exe needs DLLs that Windows does not have: $others"
    exit 1
fi
echo "PASS: $(echo "$dlls" | tr '\n' ' ')"
