/*
 * Gathers the glyphs the font has, sizes one common cell for them, works out how many cells fit,
 * then draws each glyph clipped to its cell. Characters without a glyph take no cell, and glyphs
 * past the size limit are dropped from the end. With no glyphs the sheet is still one blank cell.
 */
#include "formats/FontSheet.h"

#include <algorithm>
#include <cstdint>

#include "formats/Layouts.h"
#include "formats/TextDrawing.h"

namespace formats {

namespace {

constexpr int kCellsPerRow = 16;

}  // namespace

render::MonoImage FontSheet(Font& font, const std::vector<char32_t>& chars) {
    std::vector<const Glyph*> glyphs;
    int advance = 1;
    for (const char32_t c : chars) {
        if (const Glyph* glyph = font.Find(c)) {
            glyphs.push_back(glyph);
            advance = std::max(advance, glyph->advance);
        }
    }
    const int cellWidth = std::min(advance, kMaxSide) + 1;
    const int cellHeight = std::clamp(font.LineHeight(), 1, kMaxSide) + 1;
    const int across = std::clamp(kMaxSide / cellWidth, 1, kCellsPerRow);
    // A cell can be one pixel higher than kMaxSide, which makes this 0; count then still allows
    // one glyph.
    const int fit = (kMaxSide / cellHeight) * across;
    const int count = std::min(static_cast<int>(glyphs.size()), std::max(fit, 1));
    const int rows = std::max(1, (count + across - 1) / across);
    const int columns = std::min(std::max(count, 1), across);
    // The separating column and row after the last cell are left off, hence the - 1.
    render::MonoImage sheet(std::min(columns * cellWidth - 1, kMaxSide),
                            std::min(rows * cellHeight - 1, kMaxSide));
    for (int i = 0; i < count; ++i) {
        const Glyph& g = *glyphs[static_cast<std::size_t>(i)];
        const int left = i % across * cellWidth;
        const int top = i / across * cellHeight;
        // Each glyph inside its cell (the last column and row of which
        // part cells), ink beyond it cut.
        DrawGlyph(g, sheet, std::int64_t{left} + g.left, std::int64_t{top} + font.Ascent() - g.top,
                  {left, top, left + cellWidth - 1, top + cellHeight - 1});
    }
    return sheet;
}

}  // namespace formats
