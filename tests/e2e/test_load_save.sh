#!/usr/bin/env bash
# Load and Save as a person does them: keys, typed paths, boxes answered with
# the keyboard, and the image area read back from screenshots.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# Fixtures: a screen file, a one-bit and a 24-bit bitmap, a GIF.
python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]

def bmp(width, height, bits, table, pixel):
    stride = (width * bits + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            v = pixel(x, y)
            if bits == 1:
                row[x // 8] |= v << (7 - x % 8)
            else:
                row[3 * x:3 * x + 3] = bytes([v[2], v[1], v[0]])
        rows += row
    pal = b"".join(bytes([b, g, r, 0]) for (r, g, b) in table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), 0, 0, len(table), 0)
    off = 14 + len(info) + len(pal)
    return struct.pack("<2sIHHI", b"BM", off + len(rows), 0, 0, off) + info + pal + bytes(rows)

screen = bytes((i * 37 + 11) & 0xFF for i in range(576))
open(f"{work}/screen.bit", "wb").write(screen)
# One bit: a frame and a diagonal.
open(f"{work}/frame.bmp", "wb").write(bmp(96, 48, 1, [(255, 255, 255), (0, 0, 0)],
    lambda x, y: int(x in (0, 95) or y in (0, 47) or x == 2 * y)))
# 24 bits: dark left half, light right half, a red square at the top left.
open(f"{work}/colour.bmp", "wb").write(bmp(96, 48, 24, [],
    lambda x, y: (255, 0, 0) if x < 8 and y < 8 else ((20, 20, 20) if x < 48 else (230, 230, 230))))
open(f"{work}/photo.gif", "wb").write(b"GIF89a" + bytes(20))
open(f"{work}/old.bit", "wb").write(bytes([0x55]) * 1000)
PY

shows() { [ "$(image_area_bits)" = "$1" ]; }
pixel_is() { [ "$(image_pixel "$1" "$2")" = "$3" ]; }
size_is() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ]; }

start_program "$program" "$work"

echo "-- a screen file loads and saves back to the same bytes"
dialog=$(use_file_dialog alt+l Open "$work/screen.bit")
wait_until_gone "$dialog"
wait_for shows "$(screen_file_bits "$work/screen.bit")" ||
    fail "the screen file is not shown"
[ "$(count_windows_named 'VUX Writer')" -eq 1 ] || fail "a message appeared after a screen file"
dialog=$(use_file_dialog alt+s "Save As" "$work/copy.bit")
wait_until_gone "$dialog"
wait_for size_is "$work/copy.bit" 576 || fail "nothing was saved"
cmp "$work/screen.bit" "$work/copy.bit" || fail "the saved bytes differ from the loaded file"

echo "-- a one-bit bitmap loads without a message"
dialog=$(use_file_dialog alt+l Open "$work/frame.bmp")
wait_until_gone "$dialog"
wait_for shows "$(picture_bits "$work/frame.bmp")" ||
    fail "the one-bit bitmap is not shown"
[ "$(count_windows_named 'VUX Writer')" -eq 1 ] || fail "a message appeared after a one-bit bitmap"

echo "-- a 24-bit bitmap shows the bit-depth message, in colour until it is closed"
dialog=$(use_file_dialog alt+l Open "$work/colour.bmp")
box=$(wait_for_window "VUX Writer")
[ "$(image_pixel 2 2)" = "255,0,0" ] || fail "the colour picture is not shown under the message"
xdotool windowfocus --sync "$box"
press Return
wait_until_gone "$box"
wait_for pixel_is 2 2 "0,0,0" || fail "the picture was not reduced: $(image_pixel 2 2), boxes: $(count_windows_named "VUX Writer")"
[ "$(image_pixel 60 30)" = "255,255,255" ] || fail "the light half is not white"
[ "$(image_pixel 20 30)" = "0,0,0" ] || fail "the dark half is not black"

echo "-- a GIF is refused in the error box and the image stays"
before=$(image_area_bits)
dialog=$(use_file_dialog alt+l Open "$work/photo.gif")
box=$(wait_for_window "VUX Writer")
xdotool windowfocus --sync "$box"
press Return
wait_until_gone "$box"
[ "$(image_area_bits)" = "$before" ] || fail "the image changed after a refused file"

echo "-- saving over an existing file asks first"
dialog=$(use_file_dialog alt+s "Save As" "$work/old.bit")
question=$(wait_for_window "Save As")
xdotool windowfocus --sync "$question"
press alt+y
wait_until_gone "$dialog"
wait_for size_is "$work/old.bit" 576 || fail "the old file was not replaced"
dialog=$(use_file_dialog alt+s "Save As" "$work/reduced.bit")
wait_until_gone "$dialog"
wait_for size_is "$work/reduced.bit" 576 || fail "the reduced screen was not saved"
cmp "$work/old.bit" "$work/reduced.bit" || fail "the replaced file does not hold the screen"

close_program

echo "-- the dialogs left nothing in the home folder"
left=$(find "$work/home" -mindepth 1)
[ -z "$left" ] || fail "the program wrote to its home folder: $left"
echo "PASS"
