#!/usr/bin/env bash
# The window on desktops scaled by 1, 1.5 and 2 (QT_SCALE_FACTOR): the layout
# grows with the scale, and the logo fills its slot with squares of as many
# whole device pixels per pixel as fit (1, 1 and 2), the window's background
# beside it. Each screenshot is checked pixel for pixel against the logo
# sampled up and is kept in the scratch folder as scale-<factor>.png.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
logo=$VUX_SOURCE_DIR/src/app/resources/logo.bmp

# scale, window size, image slot (width x height + left + top), pixels per logo pixel
cases=(
    "1   160x94  96x48+32+8   1"
    "1.5 240x141 144x72+48+12 1"
    "2   320x188 192x96+64+16 2"
)
# Compares one screenshot of the window with the logo sampled up; sets
# geometry and differing. The window may still be settling its size or
# painting just after it shows, so callers ask again for a while.
shoot_and_compare() {
    local scale=$1 slot=$2 per_pixel=$3 shot=$work/scale-$1.png background
    geometry=$(xdotool getwindowgeometry "$MAIN_WINDOW" | sed -n 's/.*Geometry: //p')
    import -window "$MAIN_WINDOW" "$work/raw.png"
    convert "$work/raw.png" -strip "$shot"
    rm -f "$work/raw.png"
    # The margin left of the image is the window's background.
    background=$(convert "$shot" -crop 1x1+2+2 -format '%[pixel:p{0,0}]' info:)
    convert "$shot" -crop "$slot" +repage "$work/slot-$scale.png"
    convert -size "${slot%%+*}" "xc:$background" \
        \( "$logo" -sample "$((per_pixel * 100))%" \) -geometry +0+0 -composite \
        "$work/expected-$scale.png"
    differing=$(compare -metric AE "$work/expected-$scale.png" "$work/slot-$scale.png" \
        "$work/difference-$scale.png" 2>&1) || true
}

for row in "${cases[@]}"; do
    read -r scale size slot per_pixel <<<"$row"
    echo "-- scale $scale"
    QT_SCALE_FACTOR=$scale start_program "$program" "$work/run-$scale"
    for _ in $(seq 30); do
        shoot_and_compare "$scale" "$slot" "$per_pixel"
        [ "$geometry" = "$size" ] && [ "$differing" = 0 ] && break
        sleep 0.2
    done
    [ "$geometry" = "$size" ] || fail "at scale $scale the window is $geometry, not $size"
    [ "$differing" = 0 ] ||
        fail "at scale $scale, $differing device pixels of the image slot differ from the logo"
    close_program
done
echo "PASS"
