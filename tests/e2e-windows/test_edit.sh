#!/usr/bin/env bash
# Edit Pixels in VuxWriter.exe as a person uses it: load an all-white screen
# file, open the editor with Ctrl+E, click the pixel at x 17, y 21 (found from
# the editor's size, which gives its zoom), OK, Save, and check that exactly
# that bit of the saved file is set: byte 2 * 96 + 17, bit 5.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
rm -rf "$work"
mkdir -p "$work"

head -c 576 /dev/zero >"$work/white.bit"

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
dialog=$(use_file_dialog alt+l Open "$(windows_path "$work/white.bit")")
wait_until_gone "$dialog"
focus_main
white() { [ "$(image_area_bits)" = "$(screen_file_bits "$work/white.bit")" ]; }
wait_for white || fail "the white screen is not shown"

echo "-- Ctrl+E, click x 17, y 21, OK"
press ctrl+e
editor=$(wait_for_window "Edit Pixels")
xdotool windowfocus --sync "$editor"
click_pixel "$editor" 17 21
press Return
wait_until_gone "$editor"
focus_main
changed() { [ "$(image_area_bits)" != "$(screen_file_bits "$work/white.bit")" ]; }
wait_for changed || fail "OK did not change the screen"

echo "-- Save, and check the one bit"
dialog=$(use_file_dialog alt+s "Save As" "$(windows_path "$work/edited.bit")")
wait_until_gone "$dialog"
saved() { [ -f "$work/edited.bit" ] && [ "$(stat -c %s "$work/edited.bit")" -eq 576 ]; }
wait_for saved || fail "nothing was saved"
expect_only_bit "$work/edited.bit" $((2 * 96 + 17)) 5

close_program
trap - EXIT
echo "PASS"
