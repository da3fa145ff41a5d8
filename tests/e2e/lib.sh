# Helpers for the end-to-end tests of the Linux program: those of common.sh,
# with the program started under the X server of xvfb-run.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Starts the program with an empty home folder of its own ($work/home), so no
# test touches the real one; sets PROGRAM_PID and MAIN_WINDOW.
start_program() {
    local program=$1 work=$2
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$work" "$home"
    (cd "$work" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_DATA_HOME=$home/.local/share exec "$program") >"$work/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_for main_window_shown || fail "the window did not appear"
    MAIN_WINDOW=$(windows_named 'VUX Writer' | head -n 1)
    xdotool windowfocus --sync "$MAIN_WINDOW"
}
