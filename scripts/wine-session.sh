# Sourced by the Windows test scripts: a Wine prefix of the run's own under
# $1 (made when missing), quiet, without Mono or Gecko and without the crash
# dialog, and a wineserver that stays up for the whole run. Call it inside the
# X session the tests use: Wine's desktop process binds to that display.
# shellcheck shell=bash

wine_session_start() {
    local root=$1
    mkdir -p "$root/home" "$root/prefix"
    export HOME="$root/home"
    export WINEPREFIX="$root/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    WINE=/usr/lib/wine/wine64
    WINESERVER=/usr/lib/wine/wineserver
    "$WINESERVER" -p
    # Wine's background services start with the first program; they must
    # not inherit a test's output pipe.
    "$WINE" cmd /c exit 0 </dev/null >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
}

wine_session_stop() {
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
}
