#!/usr/bin/env bash
# Adjust Picture in VuxWriter.exe as a person uses it: load a large
# photograph, Ctrl+J, fit and Atkinson from the keyboard, copy the vux
# options the dialog shows, OK, Save, and check that the Linux vux built
# beside (there is no vux.exe) writes the same bytes with those options.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
vux=${VUX_LINUX_PROGRAM:-$VUX_SOURCE_DIR/build/src/vux}
if [ ! -x "$vux" ]; then
    echo "SKIP: no Linux vux at $vux to compare with (build the Linux program first)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"

make_photograph "$work/photo.bmp"

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT

echo "-- load the photograph and answer the bit-depth message"
dialog=$(use_file_dialog alt+l Open "$(windows_path "$work/photo.bmp")")
wait_until_gone "$dialog"
answer_box
focus_main
loaded=$(image_area_bits)

echo "-- Adjust: fit inside, Atkinson, copy the options, OK"
press ctrl+j
adjust=$(wait_for_window "Adjust Picture")
xdotool windowfocus --sync "$adjust"
press alt+p Down alt+d Down Down alt+y
options_copied() { [ -n "$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')" ]; }
wait_for options_copied || fail "the options were not copied"
options=$(xclip -o -selection clipboard | tr -d '\r')
echo "options shown: $options"
[ "$options" = "--fit --dither atkinson" ] || fail "unexpected options: $options"
xdotool windowfocus --sync "$adjust"
# Enter presses OK from anywhere but another button: the focus leaves Copy.
press alt+p Return
wait_until_gone "$adjust"
focus_main
changed() { [ "$(image_area_bits)" != "$loaded" ]; }
wait_for changed || fail "OK did not change the screen"

echo "-- Save, and compare with vux convert run with the options shown"
dialog=$(use_file_dialog alt+s "Save As" "$(windows_path "$work/adjusted.bit")")
wait_until_gone "$dialog"
saved() { [ -f "$work/adjusted.bit" ] && [ "$(stat -c %s "$work/adjusted.bit")" -eq 576 ]; }
wait_for saved || fail "nothing was saved"
# shellcheck disable=SC2086 # the options are separate arguments, as typed
"$vux" convert "$work/photo.bmp" -o "$work/vux.bit" $options
cmp "$work/adjusted.bit" "$work/vux.bit" || fail "the saved screen differs from vux convert $options"

echo "-- Undo brings the loaded screen back"
focus_main
press ctrl+z
back() { [ "$(image_area_bits)" = "$loaded" ]; }
wait_for back || fail "Undo did not bring the loaded screen back"

close_program
trap - EXIT
echo "PASS"
