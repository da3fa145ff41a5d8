#!/usr/bin/env bash
# vux beside the tools people would use instead, measured in one run on the
# same files and printed as one table:
#   - one call per file: a C++ "hello world", vux on one small BMP and on one
#     small PNG (wall and process time of a call, paired by hyperfine), and
#     on the BMP to standard output, which shows what syncing the file costs;
#   - one call over many files: vux on 1,000 BMPs and on 1,000 PNGs, Pillow
#     in one Python process (open().convert('1').save()) and GraphicsMagick's
#     mogrify on the same 1,000 BMPs (files per second of wall time).
#
#   bench/cli_batch.sh [path/to/vux] [count]
#
# Build vux in Release first:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   ninja -C build-release vux
# The tools it compares with are benchmark-only; it installs what is missing
# (hyperfine, python3-pil, graphicsmagick) when run as root, and otherwise
# leaves out the rows it cannot measure.
set -euo pipefail

vux=$(realpath "${1:-build-release/src/vux}")
count=${2:-1000}
[ -x "$vux" ] || { echo "no vux program at $vux" >&2; exit 2; }

tools=(hyperfine python3-pil graphicsmagick)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >/dev/null || true
fi
# Pillow is Debian's, for the system's Python.
python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bmp" "$work/png"

# 96 x 48 pictures at 24 bits, each with its own gradient, as BMP and as PNG,
# written with Python's standard library alone.
"$python" - "$work" "$count" <<'PY'
import struct, sys, zlib
folder, count = sys.argv[1], int(sys.argv[2])
w, h = 96, 48
stride = (w * 3 + 3) // 4 * 4
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
for n in range(count):
    rows = [bytes(v for x in range(w) for v in ((x * 5 + n) & 255, (y * 7 + n * 3) & 255,
                                                (x * y + n) & 255)) for y in range(h)]
    bmp = b''.join(bytes(reversed_rgb) + bytes(stride - w * 3) for reversed_rgb in
                   (bytes(c for x in range(w) for c in reversed(row[3 * x:3 * x + 3]))
                    for row in reversed(rows)))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(bmp), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(bmp), 2835, 2835, 0, 0)
    with open(f'{folder}/bmp/pic{n:04d}.bmp', 'wb') as f:
        f.write(header + info + bmp)
    raw = b''.join(b'\0' + row for row in rows)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
    with open(f'{folder}/png/pic{n:04d}.png', 'wb') as f:
        f.write(png)
PY

printf '#include <iostream>\nint main() { std::cout << "hello world\\n"; }\n' >"$work/hello.cpp"
c++ -O2 "$work/hello.cpp" -o "$work/hello"

# Wall seconds of a command, its output thrown away.
wall() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
rate() { echo "$count / $1" | bc -l; }

declare -A call_ms cpu_ms per_second
if command -v hyperfine >/dev/null; then
    one_bmp="$work/bmp/pic0000.bmp"
    one_png="$work/png/pic0000.png"
    hyperfine -N -w 20 -r 300 --export-json "$work/calls.json" \
        -n hello "$work/hello" \
        -n bmp "$vux convert $one_bmp -o $work/one-bmp.bit" \
        -n png "$vux convert $one_png -o $work/one-png.bit" \
        -n stdout "$vux convert $one_bmp -o -" --output=null >/dev/null
    while read -r name mean cpu; do
        call_ms[$name]=$mean
        cpu_ms[$name]=$cpu
    done < <("$python" -c '
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(r["command"], r["mean"] * 1000, (r["user"] + r["system"]) * 1000)' "$work/calls.json")
fi

mkdir -p "$work/out-bmp" "$work/out-png" "$work/out-pil" "$work/out-gm"
per_second[vux_bmp]=$(rate "$(wall "$vux" convert "$work"/bmp/*.bmp -d "$work/out-bmp")")
per_second[vux_png]=$(rate "$(wall "$vux" convert "$work"/png/*.png -d "$work/out-png")")
if "$python" -c 'import PIL' 2>/dev/null; then
    pillow() {
        "$python" -c '
import glob, os, sys
from PIL import Image
for path in sorted(glob.glob(sys.argv[1] + "/*.bmp")):
    name = os.path.basename(path)
    Image.open(path).convert("1").save(sys.argv[2] + "/" + name)' "$work/bmp" "$work/out-pil"
    }
    per_second[pillow]=$(rate "$(wall pillow)")
fi
if command -v gm >/dev/null; then
    per_second[gm]=$(rate "$(wall gm mogrify -output-directory "$work/out-gm" -monochrome \
        -format pbm "$work"/bmp/*.bmp)")
fi

cell() { [ -n "${1:-}" ] && printf "$2" "$1" || printf '%s' "n/a"; }
row() { printf '| %-44s | %20s | %26s |\n' "$1" "$2" "$3"; }
echo
echo "$count screen-sized 24-bit pictures, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
row "" "files per second, one call" "one call per file"
row "---" "---" "---"
row "C++ \"hello world\"" "" "$(cell "${call_ms[hello]:-}" '%.1f ms wall'), $(cell "${cpu_ms[hello]:-}" '%.1f ms CPU')"
row "vux convert one BMP -o OUT" "" "$(cell "${call_ms[bmp]:-}" '%.1f ms wall'), $(cell "${cpu_ms[bmp]:-}" '%.1f ms CPU')"
row "vux convert one PNG -o OUT" "" "$(cell "${call_ms[png]:-}" '%.1f ms wall'), $(cell "${cpu_ms[png]:-}" '%.1f ms CPU')"
row "vux convert one BMP -o - (nothing to sync)" "" "$(cell "${call_ms[stdout]:-}" '%.1f ms wall'), $(cell "${cpu_ms[stdout]:-}" '%.1f ms CPU')"
row "vux convert BMPs -d DIR" "$(cell "${per_second[vux_bmp]}" '%.0f')" ""
row "vux convert PNGs -d DIR" "$(cell "${per_second[vux_png]}" '%.0f')" ""
row "Pillow, one Python process (BMPs)" "$(cell "${per_second[pillow]:-}" '%.0f')" ""
row "GraphicsMagick mogrify (BMPs)" "$(cell "${per_second[gm]:-}" '%.0f')" ""
echo
if [ -n "${call_ms[hello]:-}" ]; then
    printf 'one call, BMP: %.2f x hello world; PNG: %.2f x (goal: at most 1.5)\n' \
        "$(echo "${call_ms[bmp]} / ${call_ms[hello]}" | bc -l)" \
        "$(echo "${call_ms[png]} / ${call_ms[hello]}" | bc -l)"
fi
if [ -n "${per_second[pillow]:-}" ]; then
    printf 'batch: BMP %.2f x Pillow, PNG %.2f x Pillow (goal: at least 2, and 5,000 files/s)\n' \
        "$(echo "${per_second[vux_bmp]} / ${per_second[pillow]}" | bc -l)" \
        "$(echo "${per_second[vux_png]} / ${per_second[pillow]}" | bc -l)"
fi

# The batch and the single calls give the same bytes.
cmp -s "$work/out-bmp/pic0000.bit" "$work/one-bmp.bit" 2>/dev/null &&
    cmp -s "$work/out-png/pic0000.bit" "$work/one-png.bit" 2>/dev/null &&
    echo "single calls and batches wrote the same bytes"
