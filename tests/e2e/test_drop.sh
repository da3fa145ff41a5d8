#!/usr/bin/env bash
# Drags a screen file from another program onto the running window through the
# X drag-and-drop protocol, as a file manager does, and checks that the image
# area then shows the file pixel for pixel.
#   $1: the built program   $2: a scratch folder
#   XDND_SOURCE: the drag source (default: tools/xdnd_source beside the scratch folder)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

program=$1
work=$2
source_tool=${XDND_SOURCE:-$(dirname "$work")/tools/xdnd_source}
[ -x "$source_tool" ] || fail "no drag source at $source_tool"
rm -rf "$work"
mkdir -p "$work"

# A screen file of four quadrants: black top-left and bottom-right, white
# elsewhere, with a diagonal of single pixels so that bit order counts too.
# One byte per column of each 8-row page, bit 0 the top row of the page.
file="$work/drop me.bit"
{
    for page in 0 1 2 3 4 5; do
        for ((x = 0; x < 96; x++)); do
            if (((page < 3) == (x < 48))); then byte=255; else byte=0; fi
            ((byte ^= 1 << (x % 8)))
            printf "\\$(printf '%03o' "$byte")"
        done
    done
} >"$file"
[ "$(stat -c %s "$file")" -eq 576 ] || fail "the screen file has the wrong size"
expected=$(screen_file_bits "$file")

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
[ "$(image_area_bits)" != "$expected" ] || fail "the image shows the file already"

"$source_tool" "$MAIN_WINDOW" "$file" || fail "the drag source reported failure"

image_shows_file() { [ "$(image_area_bits)" = "$expected" ]; }
wait_for image_shows_file || fail "the dropped file is not shown"
close_program
trap - EXIT
echo "dropped file shown"
