#!/usr/bin/env bash
# Adjust Picture as a person uses it: load a large photograph, open the
# dialog with Ctrl+J, fit it and dither it with Atkinson from the keyboard,
# copy the vux options it shows, OK, Save, and check that vux convert with
# those options writes the same bytes; then Undo brings the loaded screen back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2
vux=$(dirname "$program")/vux
rm -rf "$work"
mkdir -p "$work"

make_photograph "$work/photo.bmp"

start_program "$program" "$work"

echo "-- load the photograph and answer the bit-depth message"
dialog=$(use_file_dialog alt+l Open "$work/photo.bmp")
box=$(wait_for_window "VUX Writer")
xdotool windowfocus --sync "$box"
press Return
wait_until_gone "$box"
focus_main
loaded=$(image_area_bits)

echo "-- Adjust: fit inside, Atkinson, copy the options, OK"
press ctrl+j
adjust=$(wait_for_window "Adjust Picture")
xdotool windowfocus --sync "$adjust"
press alt+p Down alt+d Down Down alt+y
options_copied() { [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; }
wait_for options_copied || fail "the options were not copied"
options=$(xclip -o -selection clipboard)
echo "options shown: $options"
[ "$options" = "--fit --dither atkinson" ] || fail "unexpected options: $options"
# Enter presses OK from anywhere but another button: the focus leaves Copy.
press alt+p Return
wait_until_gone "$adjust"
focus_main
changed() { [ "$(image_area_bits)" != "$loaded" ]; }
wait_for changed || fail "OK did not change the screen"

echo "-- Save, and compare with vux convert run with the options shown"
dialog=$(use_file_dialog alt+s "Save As" "$work/adjusted.bit")
wait_until_gone "$dialog"
saved() { [ -f "$work/adjusted.bit" ] && [ "$(stat -c %s "$work/adjusted.bit")" -eq 576 ]; }
wait_for saved || fail "nothing was saved"
# shellcheck disable=SC2086 # the options are separate arguments, as typed
"$vux" convert "$work/photo.bmp" -o "$work/vux.bit" $options
cmp "$work/adjusted.bit" "$work/vux.bit" || fail "the saved screen differs from vux convert $options"
[ "$(image_area_bits)" = "$(screen_file_bits "$work/adjusted.bit")" ] ||
    fail "the window does not show what it saved"

echo "-- Undo brings the loaded screen back, Redo the adjusted one"
focus_main
press ctrl+z
back() { [ "$(image_area_bits)" = "$loaded" ]; }
wait_for back || fail "Undo did not bring the loaded screen back"
press ctrl+y
again() { [ "$(image_area_bits)" = "$(screen_file_bits "$work/adjusted.bit")" ]; }
wait_for again || fail "Redo did not bring the adjusted screen back"

close_program
echo "PASS"
