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

file="$work/drop me.bit"
make_quadrants "$file"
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
