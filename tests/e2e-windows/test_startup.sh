#!/usr/bin/env bash
# VuxWriter.exe starts with its window of 160 x 94 showing the logo pixel for
# pixel, ends with exit code 0 when closed, and honours the show state it is
# started with (minimised without activation, as a shortcut can ask).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3

start_program "$program" "$work"
expect_designed_window
close_program

# Show state 7 (minimised without activation) starts the window minimised, 3
# maximised; any other state shows it normally.
for case in 7:minimised 3:maximised 1:normal; do
    start_program "$program" "$work" "${case%%:*}"
    in_state() { [ "$(window_state)" = "${case#*:}" ]; }
    wait_for in_state || fail "show state ${case%%:*} gives a $(window_state) window"
    python3 "$E2E_DIR/tools/xclose.py" "$MAIN_WINDOW"
    rc=0
    wait "$PROGRAM_PID" || rc=$?
    [ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"
done
echo "PASS"
