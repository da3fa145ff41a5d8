#!/usr/bin/env python3
"""Draws the program's logo (a 96 x 48 one-bit BMP) and its icon (16 and 32
pixels, 16 colours, and a scalable SVG of the 32-pixel design for the desktop's
icon theme) from the pixel art below. Run it from the repository's top folder;
it rewrites the files in src/app/resources/ and data/icons/."""
import struct
import zlib
from pathlib import Path

OUT = Path("src/app/resources")
DATA = Path("data/icons")

# Big letters, 5 columns x 7 rows, each cell drawn 4 x 4 pixels.
BIG = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "X": ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
}
# Small letters, 3 columns x 5 rows.
SMALL = {
    "W": ["X.X", "X.X", "XXX", "XXX", "X.X"],
    "R": ["XX.", "X.X", "XX.", "X.X", "X.X"],
    "I": ["XXX", ".X.", ".X.", ".X.", "XXX"],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
}


def logo():
    w, h = 96, 48
    px = [[0] * w for _ in range(h)]  # 1 = black

    def put(x, y):
        if 0 <= x < w and 0 <= y < h:
            px[y][x] = 1

    # A rounded frame like the bezel of a small display.
    for x in range(2, w - 2):
        put(x, 0)
        put(x, h - 1)
    for y in range(2, h - 2):
        put(0, y)
        put(w - 1, y)
    for (x, y) in [(1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)]:
        put(x, y)
    # "VUX" in big letters, each cell a 3 x 3 block with a 1-pixel gap for a
    # dot-matrix look, centred horizontally.
    cell, gap = 4, 6
    word = "VUX"
    word_w = len(word) * 5 * cell + (len(word) - 1) * gap
    x0, y0 = (w - word_w) // 2, 5
    for i, ch in enumerate(word):
        for r, row in enumerate(BIG[ch]):
            for c, v in enumerate(row):
                if v == "X":
                    bx = x0 + i * (5 * cell + gap) + c * cell
                    by = y0 + r * cell
                    for dy in range(cell - 1):
                        for dx in range(cell - 1):
                            put(bx + dx, by + dy)
    # A rule with a pixel cursor, then "WRITER" in small letters.
    for x in range(8, w - 8, 2):
        put(x, 35)
    text = "WRITER"
    text_w = len(text) * 4 - 1
    tx, ty = (w - text_w) // 2, 38
    for i, ch in enumerate(text):
        for r, row in enumerate(SMALL[ch]):
            for c, v in enumerate(row):
                if v == "X":
                    put(tx + i * 4 + c, ty + r)
    return w, h, px


def bmp_1bit(w, h, px):
    stride = ((w + 31) // 32) * 4
    rows = []
    for y in reversed(range(h)):  # bottom-up
        row = bytearray(stride)
        for x in range(w):
            if px[y][x] == 0:  # index 0 is white, index 1 black
                continue
            row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    palette = bytes([0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0])
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(pixels), 0, 0, 2, 2)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


# The icon: a small display showing a pixel "V", in a 16-colour palette.
ICON_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
TRANSPARENT, BLACK, DARK, GREY, SCREEN, INK, WHITE = -1, 0, 8, 7, 10, 2, 15


def icon_pixels(size):
    s = size
    px = [[TRANSPARENT] * s for _ in range(s)]
    m = 1 if s == 16 else 2
    top, bottom = (3, 13) if s == 16 else (5, 27)
    for y in range(top, bottom):
        for x in range(m - 1, s - m + 1):
            px[y][x] = DARK
    for y in range(top + 1, bottom - 1):
        for x in range(m, s - m):
            px[y][x] = BLACK
    inner = (m + 1, top + 2, s - m - 1, bottom - 2)
    for y in range(inner[1], inner[3]):
        for x in range(inner[0], inner[2]):
            px[y][x] = SCREEN
    # A "V" of ink pixels on the green screen.
    sw, sh = inner[2] - inner[0], inner[3] - inner[1]
    scale = 1 if s == 16 else 2
    vx = inner[0] + (sw - 5 * scale) // 2
    vy = inner[1] + (sh - 4 * scale) // 2
    for r, row in enumerate(["X...X", "X...X", ".X.X.", "..X.."]):
        for c, v in enumerate(row):
            if v == "X":
                for dy in range(scale):
                    for dx in range(scale):
                        px[vy + r * scale + dy][vx + c * scale + dx] = INK
    # A little stand under the display.
    foot = s // 2
    for y in range(bottom, min(s, bottom + (1 if s == 16 else 2))):
        for x in range(foot - s // 8, foot + s // 8):
            px[y][x] = GREY
    return px


def ico_image(size):
    px = icon_pixels(size)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor, mask = bytearray(), bytearray()
    for y in reversed(range(size)):
        row = bytearray(xor_stride)
        mrow = bytearray(and_stride)
        for x in range(size):
            v = px[y][x]
            if v == TRANSPARENT:
                mrow[x // 8] |= 0x80 >> (x % 8)
                v = 0
            row[x // 2] |= v << (4 if x % 2 == 0 else 0)
        xor += row
        mask += mrow
    palette = b"".join(bytes([b, g, r, 0]) for (r, g, b) in ICON_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                       0, 0, 16, 0)
    return info + palette + bytes(xor) + bytes(mask)


def ico_file(sizes):
    images = [ico_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    return out + b"".join(images)


def png(size, scale=1):
    px = icon_pixels(size)
    n = size * scale
    raw = bytearray()
    for y in range(n):
        raw.append(0)
        for x in range(n):
            v = px[y // scale][x // scale]
            if v == TRANSPARENT:
                raw += bytes([0, 0, 0, 0])
            else:
                raw += bytes(ICON_PALETTE[v]) + b"\xff"

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def svg(size):
    """The icon as SVG rectangles on a size x size grid, so that it scales to
    any size and stays the same picture as the PNGs. Each run of equal pixels
    in a row is a rectangle, stretched down over the rows that repeat it."""
    px = icon_pixels(size)
    rects = []  # [x, y, width, height, colour]
    open_runs = {}  # (x, width, colour) -> the rectangle ending on the row above
    for y in range(size):
        row_runs = {}
        x = 0
        while x < size:
            v = px[y][x]
            run = 1
            while x + run < size and px[y][x + run] == v:
                run += 1
            if v != TRANSPARENT:
                key = (x, run, v)
                rect = open_runs.get(key)
                if rect is None:
                    rect = [x, y, run, 0, v]
                    rects.append(rect)
                rect[3] += 1
                row_runs[key] = rect
            x += run
        open_runs = row_runs
    lines = []
    for x, y, w, h, v in rects:
        r, g, b = ICON_PALETTE[v]
        lines.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" '
                     f'fill="#{r:02x}{g:02x}{b:02x}"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">\n'
            '  <title>VUX Writer</title>\n' + "\n".join(lines) + "\n</svg>\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    data = bmp_1bit(*logo())
    assert len(data) == 638, len(data)
    (OUT / "logo.bmp").write_bytes(data)
    (OUT / "vuxwriter.ico").write_bytes(ico_file([32, 16]))
    for size in (16, 32):
        (OUT / f"vuxwriter-{size}.png").write_bytes(png(size))
    (OUT / "vuxwriter-48.png").write_bytes(png(16, 3))
    DATA.mkdir(parents=True, exist_ok=True)
    (DATA / "vuxwriter.svg").write_text(svg(32))


if __name__ == "__main__":
    main()
