# Helpers that the end-to-end tests of both programs use, on the program's
# X windows (its own under Xvfb, or Wine's): find its windows, press keys,
# take screenshots, make screen files, close it. tests/e2e/lib.sh and
# tests/e2e-windows/lib.sh add how each program is started.
# shellcheck shell=bash

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# How long a poll waits for what it waits for, in seconds.
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-10}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The number of tenth-of-a-second steps a poll takes at the most.
poll_steps() {
    echo $((E2E_WAIT_SECONDS * 10))
}

# Polls until the command succeeds.
wait_for() {
    for _ in $(seq "$(poll_steps)"); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The visible windows whose title is exactly $1, one id a line.
windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

count_windows_named() {
    windows_named "$1" | grep -c . || true
}

main_window_shown() {
    [ -n "$(windows_named 'VUX Writer')" ]
}

# The main window as it starts: the designed client area of 160 x 94, and the
# image area showing the logo pixel for pixel.
expect_designed_window() {
    local geometry expected
    geometry=$(xdotool getwindowgeometry "$MAIN_WINDOW" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "160x94" ] || fail "client area is $geometry, not 160x94"
    expected=$(picture_bits "$VUX_SOURCE_DIR/src/app/resources/logo.bmp")
    [ "$(image_area_bits)" = "$expected" ] || fail "the image area does not show the logo"
}

# Polls until the command prints something; prints that.
wait_for_output() {
    local output
    for _ in $(seq "$(poll_steps)"); do
        output=$("$@" 2>/dev/null) || true
        if [ -n "$output" ]; then
            echo "$output"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The newest window titled $1 other than the main window.
other_window_named() {
    windows_named "$1" | grep -v -x "$MAIN_WINDOW" | tail -n 1
}

# Waits until a window titled $1 other than the main window shows; prints its id.
wait_for_window() {
    wait_for_output other_window_named "$1" || fail "no window titled '$1' appeared"
}

wait_until_gone() {
    local id=$1
    for _ in $(seq "$(poll_steps)"); do
        xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
        xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" || return 0
        sleep 0.1
    done
    fail "window $id did not close"
}

# Keys go to the window that has the focus, as a person's keys would.
press() {
    xdotool key --delay 30 "$@"
}

type_text() {
    xdotool type --delay 10 "$1"
}

# The image area (96 x 48 at 32,8 of the main window) as one '0'/'1' per
# pixel, 1 for black, rows top to bottom.
image_area_bits() {
    local shot
    shot=$(mktemp --suffix=.png)
    import -window "$MAIN_WINDOW" "$shot"
    convert "$shot" -crop 96x48+32+8 +repage -colorspace Gray -threshold 50% \
        -depth 8 gray:- | od -An -v -tu1 | tr -s ' ' '\n' | grep . |
        awk '{ printf "%s", ($1 == 0 ? "1" : "0") } END { print "" }'
    rm -f "$shot"
}

# The same for a picture file, cropped to its top-left 96 x 48 and padded with
# white where it is smaller.
picture_bits() {
    convert "$1" -background white -extent 96x48 -colorspace Gray -threshold 50% \
        -depth 8 gray:- | od -An -v -tu1 | tr -s ' ' '\n' | grep . |
        awk '{ printf "%s", ($1 == 0 ? "1" : "0") } END { print "" }'
}

# A screen file's pixels in the same form.
screen_file_bits() {
    python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()[:576].ljust(576, b"\0")
print("".join("1" if data[96 * (y // 8) + x] >> (y % 8) & 1 else "0"
              for y in range(48) for x in range(96)))
PY
}

close_program() {
    python3 "$E2E_DIR/tools/xclose.py" "$MAIN_WINDOW"
    local rc=0
    wait "$PROGRAM_PID" || rc=$?
    [ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"
}

# Focuses the main window again (a closed box leaves the focus nowhere).
focus_main() {
    xdotool windowfocus --sync "$MAIN_WINDOW"
}

# Presses the key on the main window, waits for the dialog titled $2, types
# the path into its name box and confirms. Prints the dialog's id.
use_file_dialog() {
    local key=$1 title=$2 path=$3 dialog
    focus_main
    press "$key"
    dialog=$(wait_for_window "$title")
    xdotool windowfocus --sync "$dialog"
    press ctrl+a
    type_text "$path"
    press Return
    echo "$dialog"
}

# The colour of pixel (x, y) of the image area as "red,green,blue".
image_pixel() {
    local shot colour
    shot=$(mktemp --suffix=.png)
    import -window "$MAIN_WINDOW" "$shot"
    colour=$(convert "$shot" -crop "1x1+$((32 + $1))+$((8 + $2))" \
        -format "%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]" info:)
    rm -f "$shot"
    echo "$colour"
}

# Writes a screen file of four quadrants to $1: black top-left and
# bottom-right (with $2 = 0 the other two), with diagonals of single pixels
# so that bit order counts too. One byte per column of each
# 8-row page, bit 0 the top row of the page.
make_quadrants() {
    local file=$1 black=${2:-1} page x byte
    for page in 0 1 2 3 4 5; do
        for ((x = 0; x < 96; x++)); do
            if (((page < 3) == (x < 48) == black)); then byte=255; else byte=0; fi
            ((byte ^= 1 << (x % 8)))
            printf "\\$(printf '%03o' "$byte")"
        done
    done >"$file"
}

# A 1200 x 900 24-bit photograph at $1: a dark disc on a shaded sky, pale
# at the top left, for the Adjust tests.
make_photograph() {
    python3 - "$1" <<'PY'
import struct, sys
width, height = 1200, 900
stride = (width * 3 + 3) // 4 * 4
rows = bytearray()
for y in reversed(range(height)):
    row = bytearray(stride)
    for x in range(width):
        shade = (x + y) * 120 // (width + height)
        dx, dy = x - width // 2, y - height // 2
        level = 30 + shade if dx * dx + dy * dy < (height // 3) ** 2 else 130 + shade
        row[3 * x:3 * x + 3] = bytes([level, level, min(255, level + 20)])
    rows += row
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
open(sys.argv[1], "wb").write(struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54) + info + rows)
PY
}
