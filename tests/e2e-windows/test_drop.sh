#!/usr/bin/env bash
# A file dragged from another X client onto the window through the X
# drag-and-drop protocol, which Wine hands to the window as WM_DROPFILES,
# is loaded and shown pixel for pixel; so is one whose name is not ASCII.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
source_tool="$E2E_TOOLS/xdnd_source"
rm -rf "$work"
mkdir -p "$work"

make_quadrants "$work/drop me.bit" 1
make_quadrants "$work/Ärger ✓.bit" 0

start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
for file in "$work/drop me.bit" "$work/Ärger ✓.bit"; do
    expected=$(screen_file_bits "$file")
    [ "$(image_area_bits)" != "$expected" ] || fail "the image shows $file already"
    "$source_tool" "$MAIN_WINDOW" "$file" || fail "the window refused the drop of $file"
    image_shows_file() { [ "$(image_area_bits)" = "$expected" ]; }
    wait_for image_shows_file || fail "the dropped file $file is not shown"
done
close_program
trap - EXIT
echo "PASS"
