#!/usr/bin/env bash
# Takes a picture of the window as it starts, once the image area shows the
# logo, into the scratch folder as screenshot.png, and one with its context
# menu open as screenshot-menu.png. tools/update-screenshot.sh copies the
# second to docs/screenshot.png, the README's picture of the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2

start_program "$program" "$work"
logo=$(picture_bits "$VUX_SOURCE_DIR/src/app/resources/logo.bmp")
logo_shown() {
    [ "$(image_area_bits)" = "$logo" ]
}
wait_for logo_shown || fail "the image area does not show the logo"

shot=$work/screenshot.png
rm -f "$shot"
import -window "$MAIN_WINDOW" "$work/raw.png"
# Without time stamps, a picture of an unchanged window is the same file.
convert "$work/raw.png" -strip "$shot"
rm -f "$work/raw.png"

size=$(identify -format '%wx%h' "$shot")
[ "$size" = "160x94" ] || fail "the picture is $size, not the window's 160x94"
convert "$shot" -crop 96x48+32+8 +repage "$work/image-area.png"
[ "$(picture_bits "$work/image-area.png")" = "$logo" ] ||
    fail "the picture's image area is not the logo"
# The window background and the buttons' faces and labels are drawn too, not
# only the black and white of the image.
colours=$(identify -format '%k' "$shot")
[ "$colours" -gt 2 ] || fail "the picture has only $colours colours"

# The context menu, opened by a right click on the image, with the window
# beside it: a part of the whole screen, on a plain background.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
before=$(visible_windows)
xdotool mousemove --sync $((X + 60)) $((Y + 30)) click 3
menu_open() { [ "$(visible_windows)" -gt "$before" ]; }
wait_for menu_open || fail "the context menu did not open"
import -window root -crop "320x250+$X+$Y" +repage "$work/raw.png"
# The empty desktop around them, black under Xvfb, made a light grey.
convert "$work/raw.png" -fill '#f0f0f0' -floodfill +319+249 black -strip \
    "$work/screenshot-menu.png"
rm -f "$work/raw.png"
press Escape

close_program
echo "PASS"
