#!/usr/bin/env bash
# Drags a screen file from another program onto the running window through the
# X drag-and-drop protocol, as a file manager does, and checks that the image
# area then shows the file.
#   $1: the built program   $2: a scratch folder
#   XDND_SOURCE: the drag source (default: tools/xdnd_source beside the scratch folder)
set -euo pipefail

program=$1
scratch=$2
source_tool=${XDND_SOURCE:-$(dirname "$scratch")/tools/xdnd_source}
[ -x "$source_tool" ] || { echo "no drag source at $source_tool"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"

# A screen file of four quadrants: black top-left and bottom-right, white
# elsewhere (pages 0-2 are the top 24 rows; one byte per column of a page).
file="$scratch/drop me.bit"
{
    for page in 0 1 2 3 4 5; do
        for ((x = 0; x < 96; x++)); do
            if (((page < 3) == (x < 48))); then printf '\377'; else printf '\000'; fi
        done
    done
} >"$file"
[ "$(stat -c %s "$file")" -eq 576 ] || { echo "screen file has the wrong size"; exit 1; }

"$program" >"$scratch/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^VUX Writer$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early"; cat "$scratch/program.log"; exit 1; }
    sleep 0.2
done
[ -n "$window" ] || { echo "no program window"; exit 1; }

# Mean grey of each 48 x 24 quadrant of the image area (client 32,8; 96 x 48):
# 0 is all black, 1 all white.
quadrants() {
    import -window "$window" "$scratch/shot.png"
    local out=""
    for origin in "32+8" "80+8" "32+32" "80+32"; do
        out+="$(convert "$scratch/shot.png" -crop "48x24+$origin" +repage -colorspace Gray \
            -format '%[fx:mean]' info:) "
    done
    echo "$out"
}
expected="0 1 1 0 "

before=$(quadrants)
echo "image before the drop: $before"
[ "$before" != "$expected" ] || { echo "the image shows the pattern already"; exit 1; }

"$source_tool" "$window" "$file" || { echo "the drag source failed ($?)"; exit 1; }

after=""
for _ in $(seq 1 50); do
    after=$(quadrants)
    [ "$after" = "$expected" ] && break
    sleep 0.2
done
echo "image after the drop: $after"
[ "$after" = "$expected" ] || { echo "the dropped file is not shown"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended"; exit 1; }
echo "dropped file shown"
