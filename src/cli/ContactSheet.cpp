/*
 * Lays out pictures in one row on a single one-bit sheet, in two passes over the same list. The
 * first pass finds the common scale and adds up the sheet's size; the second draws label, frame
 * and enlarged pixels from left to right. Both passes work out a cell's width by the same rule, so
 * a change to one must be made to the other. All drawing goes through Fill, which only sets black,
 * so the white gaps are simply pixels left alone.
 */
#include "cli/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace cli {

namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kMargin = 8;
constexpr int kTargetSide = 192;
constexpr int kMaxScale = 4;

// One character's shape, a string for each row from top to bottom, where '#' is a black pixel.
struct Glyph {
    char c;
    std::array<const char*, kGlyphHeight> rows;
};

// Letters of 3 x 5 pixels for the labels.
constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'-', {"...", "...", "###", "...", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
};

// Letters are stored in upper case only, so 'x' finds 'X'. The cast matters because toupper is
// undefined for negative char values. Null means there is no shape, as for a space.
const Glyph* GlyphOf(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.c == upper) {
            return &glyph;
        }
    }
    return nullptr;
}

// Does no clipping of its own: callers keep to the area the sheet was sized for. A width or height
// of zero draws nothing.
void Fill(render::MonoImage& sheet, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            sheet.SetBlack(x, y, true);
        }
    }
}

void DrawLabel(render::MonoImage& sheet, const std::string& label, int left, int top, int scale) {
    int x = left;
    for (const char c : label) {
        if (const Glyph* glyph = GlyphOf(c)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < kGlyphWidth; ++column) {
                    if (glyph->rows[static_cast<std::size_t>(row)][column] == '#') {
                        Fill(sheet, x + column * scale, top + row * scale, scale, scale);
                    }
                }
            }
        }
        // Advances for characters without a shape too, which is how a space gets its gap.
        x += (kGlyphWidth + 1) * scale;
    }
}

// Counts the blank column after the last letter as well, and counts bytes: "12" at scale 2 is 2 *
// 4 * 2 = 16 pixels.
int LabelWidth(const std::string& label, int scale) {
    return static_cast<int>(label.size()) * (kGlyphWidth + 1) * scale;
}

}  // namespace

render::MonoImage ContactSheet(const std::vector<LabelledPicture>& pictures) {
    // Starting at 1 keeps the division below valid for an empty list or empty pictures.
    int largest = 1;
    for (const LabelledPicture& p : pictures) {
        largest = std::max({largest, p.picture.width, p.picture.height});
    }
    // Whole division, then the limits: a largest side of 96 gives 2, 48 gives 4, 20 gives 9 cut to
    // 4, and 200 gives 0 raised to 1.
    const int scale = std::clamp(kTargetSide / largest, 1, kMaxScale);
    const int letters = scale > 1 ? 2 : 1;
    const int labelHeight = kGlyphHeight * letters + 4;
    // Each cell: the picture framed (a white pixel, then a black one, on
    // each side) under its label.
    int width = kMargin;
    int height = 0;
    for (const LabelledPicture& p : pictures) {
        // The 4 is the frame's two pixels on each side. A 96 x 48 picture alone has scale 2 and a
        // frame of 196 x 100; with a short label the sheet is 8 + 196 + 8 = 212 wide and 14 + 100
        // + 16 = 130 high.
        const int cell = std::max(p.picture.width * scale + 4, LabelWidth(p.label, letters));
        width += cell + kMargin;
        height = std::max(height, labelHeight + p.picture.height * scale + 4);
    }
    render::MonoImage sheet(width, height + 2 * kMargin);
    int left = kMargin;
    for (const LabelledPicture& p : pictures) {
        DrawLabel(sheet, p.label, left, kMargin, letters);
        const int frameTop = kMargin + labelHeight;
        const int frameWidth = p.picture.width * scale + 4;
        const int frameHeight = p.picture.height * scale + 4;
        Fill(sheet, left, frameTop, frameWidth, 1);
        Fill(sheet, left, frameTop + frameHeight - 1, frameWidth, 1);
        Fill(sheet, left, frameTop, 1, frameHeight);
        Fill(sheet, left + frameWidth - 1, frameTop, 1, frameHeight);
        for (int y = 0; y < p.picture.height; ++y) {
            for (int x = 0; x < p.picture.width; ++x) {
                if (p.picture.Black(x, y)) {
                    // The offset of 2 skips the black line and the white pixel inside it.
                    Fill(sheet, left + 2 + x * scale, frameTop + 2 + y * scale, scale, scale);
                }
            }
        }
        // A label wider than its frame pushes the next picture along, so labels never overlap.
        left += std::max(frameWidth, LabelWidth(p.label, letters)) + kMargin;
    }
    return sheet;
}

}  // namespace cli
