#!/usr/bin/env bash
# Load and Save through the common dialogs, typing Z:\ paths as a person
# would: a screen file loads pixel for pixel and saves back byte for byte,
# under the typed name with no extension added. (Names outside ASCII are
# checked by the drop test and the main window's tests: xdotool cannot type
# them into Wine reliably.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
rm -rf "$work"
mkdir -p "$work"

file="$work/quadrants.bit"
make_quadrants "$file"
expected=$(screen_file_bits "$file")

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
dialog=$(use_file_dialog alt+l Open "$(windows_path "$file")")
wait_until_gone "$dialog"
image_shows_file() { [ "$(image_area_bits)" = "$expected" ]; }
wait_for image_shows_file || fail "the loaded file is not shown"

dialog=$(use_file_dialog alt+s "Save As" "$(windows_path "$work/copy")")
wait_until_gone "$dialog"
saved() { [ -f "$work/copy" ] && cmp -s "$file" "$work/copy"; }
wait_for saved || fail "the saved file differs from the loaded one"
[ ! -e "$work/copy.bit" ] || fail "an extension was added"

close_program
trap - EXIT
echo "PASS"
