#!/usr/bin/env bash
# Batch speed of vux: 1,000 screen-sized 24-bit BMP files converted in one
# call, then in one call per file. Prints images per second of wall time and
# the process (user + system) time per image.
#
#   bench/cli_batch.sh [path/to/vux] [count]
#
# Build vux in Release first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   ninja -C build-release vux
set -euo pipefail

vux=${1:-build-release/src/vux}
count=${2:-1000}
[ -x "$vux" ] || { echo "no vux program at $vux" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/one" "$work/each"

# 96 x 48 pictures at 24 bits, each with its own gradient, written by a
# small generator so the benchmark needs nothing but Python's standard library.
python3 - "$work/in" "$count" <<'PY'
import struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
w, h = 96, 48
stride = (w * 3 + 3) // 4 * 4
for n in range(count):
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            row += bytes(((x * 5 + n) & 255, (y * 7 + n * 3) & 255, (x * y + n) & 255))
        rows += row + bytes(stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(f'{folder}/pic{n:04d}.bmp', 'wb') as f:
        f.write(header + info + rows)
PY

# Runs the command; prints wall seconds and the children's user + system seconds.
measure() {
    local before after me=$BASHPID
    before=$(awk '{print $16 + $17}' /proc/$me/stat)
    local start=$(date +%s.%N)
    "$@"
    local end=$(date +%s.%N)
    after=$(awk '{print $16 + $17}' /proc/$me/stat)
    local ticks=$(getconf CLK_TCK)
    echo "$(echo "$end - $start" | bc -l) $(echo "($after - $before) / $ticks" | bc -l)"
}

one_call() { "$vux" convert "$work"/in/*.bmp -d "$work/one"; }
each_file() {
    local f name
    for f in "$work"/in/*.bmp; do
        name=${f##*/}
        "$vux" convert "$f" -o "$work/each/${name%.bmp}.bit"
    done
}

report() {
    local label=$1 wall=$2 cpu=$3
    printf '%-22s %6d images  %8.3f s wall  %9.1f images/s  %6.3f ms process time/image\n' \
        "$label" "$count" "$wall" "$(echo "$count / $wall" | bc -l)" \
        "$(echo "$cpu * 1000 / $count" | bc -l)"
}

read -r wall cpu < <(measure one_call)
report "one call" "$wall" "$cpu"
read -r wall cpu < <(measure each_file)
report "one call per file" "$wall" "$cpu"

# Both ways give the same bytes.
diff -r "$work/one" "$work/each" >/dev/null && echo "outputs identical"
