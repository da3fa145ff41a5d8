# Helpers for the Windows end-to-end tests: those of common.sh (window
# lookup, keys, screenshots, screen files), with the program started under
# Wine and its message boxes read by tools/inspect.exe.
# shellcheck shell=bash

# Wine starts programs and opens windows more slowly than Linux does, above
# all while other tests keep the machine busy: polls wait up to 30 s.
E2E_WAIT_SECONDS=30
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"

WINE=${WINE:-/usr/lib/wine/wine64}
[ -n "${WINEPREFIX:-}" ] || fail "no Wine session (run the tests through scripts/test-windows.sh)"

# The Windows name of a Linux path: drive Z: is the Linux root.
windows_path() {
    echo "Z:${1//\//\\}"
}

# Starts the program; sets PROGRAM_PID and MAIN_WINDOW. $3 (optional): a
# show state for tools/launch.exe.
start_program() {
    local program=$1 work=$2 show=${3:-}
    mkdir -p "$work"
    if [ -n "$show" ]; then
        (cd "$work" && exec "$WINE" "$E2E_TOOLS/launch.exe" "$show" "$(windows_path "$program")") \
            >"$work/program.log" 2>&1 &
    else
        (cd "$work" && exec "$WINE" "$program") >"$work/program.log" 2>&1 &
    fi
    PROGRAM_PID=$!
    wait_for main_window_exists || fail "the window did not appear"
    MAIN_WINDOW=$(xdotool search --name '^VUX Writer$' 2>/dev/null | head -n 1)
    if [ -z "$show" ]; then
        wait_for main_window_shown || fail "the window is not shown"
        xdotool windowfocus --sync "$MAIN_WINDOW"
    fi
}

main_window_exists() {
    [ -n "$(xdotool search --name '^VUX Writer$' 2>/dev/null)" ]
}

# The message boxes shown now, one line each (see tools/inspect.cpp).
boxes() {
    "$WINE" "$E2E_TOOLS/inspect.exe" boxes 2>/dev/null | tr -d '\r'
}

# The main window's state: minimised, maximised or normal.
window_state() {
    "$WINE" "$E2E_TOOLS/inspect.exe" window 2>/dev/null | tr -d '\r'
}

# Waits for a box and prints its line.
wait_for_box() {
    wait_for_output boxes || fail "no message box appeared"
}

# Presses Enter on the box (its OK button) and waits until it is gone.
answer_box() {
    local id
    id=$(wait_for_window 'VUX Writer')
    xdotool windowfocus --sync "$id"
    press Return
    wait_until_gone "$id"
}
