#!/usr/bin/env bash
# The program starts, shows "VUX Writer" at its designed size with a fixed
# frame and the logo pixel for pixel, and ends with exit code 0 when closed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2

start_program "$program" "$work"

geometry=$(xdotool getwindowgeometry "$MAIN_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "160x94" ] || fail "client area is $geometry, not 160x94"

hints=$(xprop -id "$MAIN_WINDOW" WM_NORMAL_HINTS)
grep -q "minimum size: 160 by 94" <<<"$hints" || fail "the window can be made smaller: $hints"
grep -q "maximum size: 160 by 94" <<<"$hints" || fail "the window can be made larger: $hints"

expected=$(picture_bits "$VUX_SOURCE_DIR/src/app/resources/logo.bmp")
actual=$(image_area_bits)
[ "$actual" = "$expected" ] || fail "the image area does not show the logo"

close_program
echo "PASS"
