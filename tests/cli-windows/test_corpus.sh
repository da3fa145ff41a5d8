#!/usr/bin/env bash
# Every picture of the test data through Linux vux and vux.exe, compared
# byte for byte: the BMP suite with its reference PNGs, the readers' fuzz
# seeds (GIF, PBM, WebP, icons and metafiles), and GIFs and TIFFs made from
# the suite with ImageMagick, a GIF animated with offsets, transparency and
# disposal and TIFFs of many kinds among them. Each program converts the
# whole folder in one call (vux.exe expands the pattern itself), once as the
# window would and once with
# picture options (the whole picture fitted, then also dithered, which
# carries any difference in a decoded pixel further).
# The messages and exit status must be the same too. Last, text in Debian's
# fonts drawn by both. JPEG decoders differ
# by design: JPEGs (made from the suite, and the photographs of avr-libc's
# manual where installed) are not compared, but their differing pixels are
# counted and printed.
#   test_corpus.sh LINUX_VUX VUX_EXE_UNDER_WINE VUX_EXE WORK
set -euo pipefail
linux_vux=$1
windows_vux=$2
work=$4
data=${VUX_SOURCE_DIR:?}/tests/data
seeds=$VUX_SOURCE_DIR/fuzz/corpus

rm -rf "$work"
mkdir -p "$work/in"
# A flat folder of links: each name made from its path, so that no two
# outputs share a stem.
add() {
    local file=$1 name=$2
    ln -s "$file" "$work/in/${name//[\/.]/_}.${file##*.}"
}
while IFS= read -r file; do
    add "$file" "${file#"$data"/}"
done < <(find "$data" -type f \( -iname '*.bmp' -o -iname '*.png' \))
for file in "$seeds"/fuzz_picture_import/* "$seeds"/fuzz_icon/* "$seeds"/fuzz_metafile/*; do
    add "$file" "seed-${file##*/}"
done
if command -v convert >/dev/null 2>&1; then
    suite=$data/bmpsuite/g
    for picture in rgb24 pal8 pal4gs; do
        convert "$suite/$picture.bmp" "$work/made-$picture.gif"
        convert "$suite/$picture.bmp" -quality 90 "$work/made-$picture.jpg"
        add "$work/made-$picture.gif" "made-$picture.gif"
        add "$work/made-$picture.jpg" "made-$picture.jpg"
    done
    convert "$suite/rgb24.bmp" "$suite/pal8.bmp" "$suite/pal4gs.bmp" "$suite/pal1bg.bmp" \
        -coalesce -layers Optimize "$work/in/made-animated.gif"
    # TIFFs of the kinds libtiff's reader and vux's own rows take: palette,
    # bilevel, grey, RGB of 8 and 16 bits, compressed, tiled, with alpha,
    # and pages.
    convert "$suite/pal8.bmp" "$work/in/made-tiff-pal8.tif"
    convert "$suite/pal1bg.bmp" -compress group4 "$work/in/made-tiff-g4.tif"
    convert "$suite/pal4gs.bmp" -colorspace gray "$work/in/made-tiff-grey.tif"
    convert "$suite/rgb24.bmp" -compress lzw "$work/in/made-tiff-lzw.tif"
    convert "$suite/rgb24.bmp" -depth 16 "$work/in/made-tiff-16.tif"
    convert "$suite/rgb24.bmp" -define tiff:tile-geometry=16x16 "$work/in/made-tiff-tiled.tif"
    convert "$suite/rgb24.bmp" -alpha set -channel A -fx '0.2+0.8*i/w' +channel \
        "$work/in/made-tiff-alpha.tif"
    convert "$suite/rgb24.bmp" "$suite/pal8.bmp" "$work/in/made-tiff-pages.tif"
fi
for photo in /usr/share/doc/avr-libc/avr-libc-user-manual/*.jpg; do
    [ -f "$photo" ] && add "$photo" "photo-${photo##*/}"
done
# WebP where vux.exe has a codec for it (Windows may not: it says so).
if ! "$windows_vux" info "$work/in/seed-seed_webp.webp" >/dev/null 2>&1; then
    echo "WebP not compared: this system has no WebP codec for vux.exe"
    rm -f "$work/in/"*.webp
fi

failed=0
# One pass: both programs over the folder; outputs, messages and status compared.
compare() {
    local pass=$1
    shift
    local linux_status=0 windows_status=0
    # The same names in both runs, so that the messages compare as they are.
    mkdir -p "$work/$pass-linux" "$work/$pass-windows"
    (cd "$work/$pass-linux" && "$linux_vux" convert ../in/* -d ./out "$@") \
        2>"$work/$pass-linux.err" || linux_status=$?
    (cd "$work/$pass-windows" && "$windows_vux" convert '../in/*' -d ./out "$@") \
        2>"$work/$pass-windows.err" || windows_status=$?
    if [ "$linux_status" != "$windows_status" ]; then
        echo "$pass: exit status $linux_status on Linux, $windows_status on Windows"
        failed=1
    fi
    if ! diff <(sort "$work/$pass-linux.err") <(sort "$work/$pass-windows.err"); then
        echo "$pass: the messages differ"
        failed=1
    fi
    # JPEG outputs are left to jpegs below.
    local jpeg=(-x '*_jpg*' -x '*_jpeg*' -x 'photo-*')
    if ! diff -rq "${jpeg[@]}" "$work/$pass-linux/out" "$work/$pass-windows/out"; then
        echo "$pass: the outputs differ"
        failed=1
    fi
    local compared
    compared=$(find "$work/$pass-linux/out" -type f ! -name '*_jpg*' ! -name '*_jpeg*' \
        ! -name 'photo-*' | wc -l)
    echo "$pass: $compared outputs compared byte for byte"
}

# The pixels in which the JPEGs' screens differ.
jpegs() {
    python3 - "$work/$1-linux/out" "$work/$1-windows/out" "$1" <<'PY'
import os, sys
linux, windows, name = sys.argv[1:4]
total = 0
for output in sorted(os.listdir(linux)):
    if "_jpg" not in output and "_jpeg" not in output and not output.startswith("photo-"):
        continue
    a = open(os.path.join(linux, output), "rb").read()
    b = open(os.path.join(windows, output), "rb").read()
    pixels = sum(bin(x ^ y).count("1") for x, y in zip(a, b)) + 8 * abs(len(a) - len(b))
    total += pixels
    print(f"  {name} {output}: {pixels} of 4608 pixels differ")
print(f"JPEG, {name}: {total} pixels differ in all")
PY
}

compare window
compare fit --fit
compare dithered --fit --dither floyd-steinberg
jpegs window
jpegs fit
jpegs dithered

# Text in Debian's fonts, each written by both programs: outlines at many
# sizes (and Terminus TTF's own strike), bitmap fonts plain and compressed.
texts() {
    local text='Grüße, {Wörld}! 0123456789\nÅß&@#%*()[] ♠☺→ ok'
    local compared=0 font size
    mkdir -p "$work/text"
    for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
                /usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf \
                /usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf \
                /usr/share/fonts/X11/misc/6x13.pcf.gz /usr/share/fonts/X11/misc/unifont.pcf.gz; do
        [ -f "$font" ] || continue
        for size in 7 9 11 13 16 20 27 40; do
            case $font in *.pcf.gz) [ "$size" = 16 ] || continue; set -- ;; *) set -- --font-size "$size" ;; esac
            "$linux_vux" text "$text" --font "$font" "$@" --size 480x100 --to pbm \
                -o "$work/text/linux.pbm"
            "$windows_vux" text "$text" --font "$font" "$@" --size 480x100 --to pbm \
                -o "$work/text/windows.pbm"
            if ! cmp -s "$work/text/linux.pbm" "$work/text/windows.pbm"; then
                echo "text in ${font##*/} at $size pixels differs"
                failed=1
            fi
            compared=$((compared + 1))
        done
    done
    echo "text: $compared drawings in fonts compared byte for byte"
}
texts
[ "$failed" = 0 ] || exit 1
echo "PASS"
