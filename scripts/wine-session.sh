# Sourced by the Windows test scripts: a Wine prefix of the run's own under
# $1 (made when missing), quiet, without Mono or Gecko and without the crash
# dialog, a wineserver that stays up for the whole run, and the X server's
# window manager ($2, tests/e2e-windows/tools/window_states.cpp, when given).
# Call it inside the X session the tests use: Wine's desktop process binds to
# that display.
# shellcheck shell=bash

wine_session_start() {
    local root=$1 window_manager=${2:-}
    mkdir -p "$root/home" "$root/prefix"
    # Wine waits two seconds for a window manager to note each window it
    # hides; this one does, at once.
    WINDOW_MANAGER_PID=""
    if [ -n "$window_manager" ]; then
        coproc WINDOW_MANAGER { exec "$window_manager"; }
        local ready=""
        read -r -t 10 ready <&"${WINDOW_MANAGER[0]}" || true
        [ "$ready" = ready ] || { echo "the window manager did not start" >&2; return 1; }
    fi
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
    if [ -n "${WINDOW_MANAGER_PID:-}" ]; then
        kill "$WINDOW_MANAGER_PID" 2>/dev/null || true
    fi
}
