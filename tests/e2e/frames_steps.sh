# The Frames dialog as a person uses it, the same on both programs: open an
# animated GIF of three frames, give the second 250 ms and one more black
# pixel (x 17, y 21, in Edit Pixels), save it as a C header and as a GIF,
# and compare the header with what vux makes of the saved GIF and of the
# original; then drop two screen files on the strip (they open in name
# order), choose the second, and OK puts it on the window's screen. The
# caller defines program_path (a path as the program's dialogs take it),
# run_vux (vux of the same platform) and drag_source (the XDND drag source),
# and has started the program.
# shellcheck shell=bash

# Three frames of 96 x 48 as PBM, joined into $1/walk.gif by ImageMagick
# (0.1 s each).
make_walk() {
    local work=$1
    python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
for k in range(3):
    rows = []
    for y in range(48):
        rows.append(" ".join("1" if (x // 8 + y // 8 + k) % 3 == 0 or x == 40 + 10 * k else "0"
                             for x in range(96)))
    open(f"{work}/walk-{k}.pbm", "w").write("P1\n96 48\n" + "\n".join(rows) + "\n")
PY
    convert -delay 10 -loop 0 "$work/walk-0.pbm" "$work/walk-1.pbm" "$work/walk-2.pbm" \
        "$work/walk.gif"
}

# Presses Alt+S on the Frames dialog $1, names the file $2 and waits for it.
save_frames() {
    local frames=$1 file=$2 dialog
    xdotool windowfocus --sync "$frames"
    press alt+s
    dialog=$(wait_for_window "Save Frames")
    xdotool windowfocus --sync "$dialog"
    press ctrl+a
    type_text "$(program_path "$file")"
    press Return
    wait_until_gone "$dialog"
    wait_for test -s "$file" || fail "$file was not saved"
}

frames_steps() {
    local work=$1 frames dialog editor
    echo "-- Ctrl+F, open walk.gif"
    focus_main
    press ctrl+f
    frames=$(wait_for_window "Frames")
    xdotool windowfocus --sync "$frames"
    press alt+o
    dialog=$(wait_for_window "Open Frames")
    xdotool windowfocus --sync "$dialog"
    press ctrl+a
    type_text "$(program_path "$work/walk.gif")"
    press Return
    wait_until_gone "$dialog"

    echo "-- the second frame: 250 ms, and x 17, y 21 black in Edit Pixels"
    xdotool windowfocus --sync "$frames"
    press alt+f Down alt+u ctrl+a
    type_text 250
    press alt+e
    editor=$(wait_for_window "Edit Pixels")
    xdotool windowfocus --sync "$editor"
    click_pixel "$editor" 17 21
    press Return
    wait_until_gone "$editor"

    echo "-- save as a C header and as a GIF"
    save_frames "$frames" "$work/saved.h"
    save_frames "$frames" "$work/saved.gif"

    echo "-- the header is vux's for the saved GIF"
    run_vux export "$(program_path "$work/saved.gif")" --to c \
        -o "$(program_path "$work/expected.h")"
    cmp "$work/saved.h" "$work/expected.h" || fail "the header differs from vux's"
    grep -q "static const unsigned short saved_durations\[3\] = {$" "$work/saved.h" &&
        grep -q "^    100, 250, 100,$" "$work/saved.h" || fail "the header lacks the durations"

    echo "-- its frames are the GIF's, the second with one more black pixel"
    mkdir -p "$work/original" "$work/edited"
    run_vux convert "$(program_path "$work/walk.gif")" -d "$(program_path "$work/original")"
    run_vux convert "$(program_path "$work/saved.h")" -d "$(program_path "$work/edited")"
    python3 - "$work" <<'PY' || fail "the frames are not the GIF's with one pixel changed"
import sys
work = sys.argv[1]
for k in range(3):
    original = bytearray(open(f"{work}/original/walk-{k:03}.bit", "rb").read())
    edited = open(f"{work}/edited/saved-{k:03}.bit", "rb").read()
    if k == 1:
        original[2 * 96 + 17] |= 1 << 5
    if bytes(original) != edited:
        sys.exit(1)
PY

    echo "-- drop two screen files on the strip; OK puts the second on the screen"
    XDND_AT=80,100 "$drag_source" "$frames" "$work/edited/saved-002.bit" \
        "$work/edited/saved-000.bit" || fail "the strip refused the drop"
    xdotool windowfocus --sync "$frames"
    press alt+f Home Down Return
    wait_until_gone "$frames"
    focus_main
    second() { [ "$(image_area_bits)" = "$(screen_file_bits "$work/edited/saved-002.bit")" ]; }
    wait_for second || fail "the window does not show the second of the dropped frames"
}
