#!/usr/bin/env bash
# The boxes the program shows: the bit-depth message before a colour picture
# is reduced, and the error box for failures of the picture loader, which
# adds a full stop after a letter but not after ")".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
rm -rf "$work"
mkdir -p "$work"

convert -size 96x48 xc:white -fill black -draw "rectangle 0,0 47,23" -fill red \
    -draw "rectangle 48,24 95,47" -type TrueColor "BMP3:$work/colour.bmp"
printf 'not a picture at all' >"$work/broken.bmp"
printf 'GIF89a' >"$work/photo.gif"

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT

load() {
    local dialog
    dialog=$(use_file_dialog alt+l Open "$(windows_path "$1")")
    wait_until_gone "$dialog"
}

load "$work/colour.bmp"
shown=$(wait_for_box)
[ "$shown" = 'The bit-depth is not 1-bit.\nConverting... May result in corruption' ] ||
    fail "bit-depth message: $shown"
answer_box
[ "$(image_pixel 0 0)" = "0,0,0" ] || fail "the reduced picture lost its black"
[ "$(image_pixel 95 47)" = "0,0,0" ] || [ "$(image_pixel 95 47)" = "255,255,255" ] ||
    fail "the reduced picture has a third colour: $(image_pixel 95 47)"

load "$work/broken.bmp"
shown=$(wait_for_box)
[ "$shown" = "Bitmap image is not valid. [icon]" ] || fail "error box: $shown"
answer_box

load "$work/photo.gif"
shown=$(wait_for_box)
[ "$shown" = "Unknown picture file extension (.gif) [icon]" ] || fail "error box: $shown"
answer_box

close_program
trap - EXIT
echo "PASS"
