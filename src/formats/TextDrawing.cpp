/*
 * Lays out UTF-8 text in a font, measures it and draws it into one-bit images. Walk does the
 * layout for both: it decodes the text, moves a pen along each line and hands every glyph that has
 * pixels to a visitor. MeasureText passes a visitor that does nothing and DrawTextAt one that
 * draws, so measured and drawn positions agree. RenderText measures first, because the result sets
 * the image's size and the offset at which the text is then drawn.
 */
#include "formats/TextDrawing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace formats {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Walks the text glyph by glyph: each with its pen position (x from the
// origin, y of its line's baseline).
template <typename Visit>
TextMeasure Walk(Font& font, std::string_view text, Visit visit) {
    TextMeasure measure;
    const std::u32string points = DecodeUtf8(text);
    const int lineHeight = font.LineHeight();
    // Positions are kept in 64 bits so that long lines do not overflow while they add up; clampInt
    // narrows them at the end.
    std::int64_t pen = 0;
    std::int64_t widest = 0;
    int line = 0;
    // The ink bounds start at the origin and only grow outwards, so they contain it even when no
    // glyph has pixels.
    std::int64_t inkLeft = 0;
    std::int64_t inkRight = 0;
    std::int64_t inkTop = 0;
    std::int64_t inkBottom = 0;
    // Half the int range on either side keeps right - left and bottom - top of a clamped box
    // within an int.
    auto clampInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2,
                                                         std::numeric_limits<int>::max() / 2));
    };
    for (const char32_t c : points) {
        if (c == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            ++line;
            continue;
        }
        // Skipped without moving the pen, so "\r\n" breaks a line once.
        if (c == U'\r') {
            continue;
        }
        const Glyph* glyph = font.Find(c);
        // The font's default glyph stands in first. Only without one is the character listed as
        // missing, once however often it occurs, and it then takes no width.
        if (glyph == nullptr) {
            glyph = font.Default();
            if (glyph == nullptr) {
                if (std::find(measure.missing.begin(), measure.missing.end(), c) ==
                    measure.missing.end()) {
                    measure.missing.push_back(c);
                }
                continue;
            }
        }
        // With a line height of 10 and an ascent of 8, the second line's baseline is 1 * 10 + 8 =
        // 18; a glyph whose top is 7 then starts at row 11.
        const std::int64_t baseline = std::int64_t{line} * lineHeight + font.Ascent();
        // A glyph without pixels is not visited and leaves the ink alone, but still advances the
        // pen below.
        if (glyph->bitmap.width > 0 && glyph->bitmap.height > 0) {
            const std::int64_t left = pen + glyph->left;
            const std::int64_t top = baseline - glyph->top;
            inkLeft = std::min(inkLeft, left);
            inkRight = std::max(inkRight, left + glyph->bitmap.width);
            inkTop = std::min(inkTop, top);
            inkBottom = std::max(inkBottom, top + glyph->bitmap.height);
            visit(*glyph, left, top);
        }
        pen += glyph->advance;
    }
    // The last line has no newline to record its width.
    widest = std::max(widest, pen);
    // Empty text is one line high, and a trailing newline adds another line.
    const std::int64_t height = std::int64_t{line + 1} * lineHeight;
    measure.box = {0, 0, clampInt(widest), clampInt(height)};
    // The ink box takes in the layout box as well, so it is larger only where glyphs stick out.
    measure.ink = {clampInt(std::min<std::int64_t>(inkLeft, 0)),
                   clampInt(std::min<std::int64_t>(inkTop, 0)),
                   clampInt(std::max(inkRight, widest)), clampInt(std::max(inkBottom, height))};
    return measure;
}

}  // namespace

void DrawGlyph(const Glyph& glyph, render::MonoImage& image, std::int64_t left, std::int64_t top,
               const TextBox& clip) {
    const render::MonoImage& bitmap = glyph.bitmap;
    // The clip is cut to the image first, then shifted into the bitmap's coordinates. At left = 6
    // in an image 10 wide, an 8 wide bitmap draws columns 0 to 3; at left = -3 it starts at column
    // 3. A glyph wholly outside leaves an empty range.
    const std::int64_t clipLeft = std::max(0, clip.left);
    const std::int64_t clipTop = std::max(0, clip.top);
    const std::int64_t clipRight = std::min(image.width, clip.right);
    const std::int64_t clipBottom = std::min(image.height, clip.bottom);
    const std::int64_t firstX = std::max<std::int64_t>(0, clipLeft - left);
    const std::int64_t firstY = std::max<std::int64_t>(0, clipTop - top);
    const std::int64_t endX = std::min<std::int64_t>(bitmap.width, clipRight - left);
    const std::int64_t endY = std::min<std::int64_t>(bitmap.height, clipBottom - top);
    for (std::int64_t y = firstY; y < endY; ++y) {
        for (std::int64_t x = firstX; x < endX; ++x) {
            // White pixels are passed over, so overlapping glyphs do not erase each other.
            if (bitmap.Black(static_cast<int>(x), static_cast<int>(y))) {
                image.SetBlack(static_cast<int>(left + x), static_cast<int>(top + y), true);
            }
        }
    }
}

void DrawGlyph(const Glyph& glyph, render::MonoImage& image, std::int64_t left, std::int64_t top) {
    DrawGlyph(glyph, image, left, top, {0, 0, image.width, image.height});
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string points;
    // Each step consumes at least one byte and adds one code point, so this is enough.
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes; longer spellings of smaller values, such
        // as C0 80 for 0, are rejected by it.
        char32_t least = 0;
        if (byte < 0x80) {
            points.push_back(byte);
            ++i;
            continue;
        }
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            c = byte & 0x1F;
            least = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            c = byte & 0x0F;
            least = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            c = byte & 0x07;
            least = 0x10000;
        }
        // A length of 0 means the byte cannot open a sequence; the second test catches one cut off
        // by the end of the text.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // C3 A9 becomes 0x03 << 6 | 0x29 = 0xE9.
            c = c << 6 | (next & 0x3F);
        }
        // Surrogates, D800 to DFFF, are not characters in UTF-8.
        if (valid && (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) {
            valid = false;
        }
        if (valid) {
            points.push_back(c);
            i += static_cast<std::size_t>(length);
        } else {
            points.push_back(kReplacement);
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still found.
            ++i;
        }
    }
    return points;
}

TextMeasure MeasureText(Font& font, std::string_view text) {
    return Walk(font, text, [](const Glyph&, std::int64_t, std::int64_t) {});
}

TextMeasure DrawTextAt(Font& font, std::string_view text, render::MonoImage& image, int x, int y) {
    return Walk(font, text, [&](const Glyph& glyph, std::int64_t left, std::int64_t top) {
        // Walk already adds the ascent, so y is the top of the first line, not its baseline.
        DrawGlyph(glyph, image, left + x, top + y);
    });
}

TextImage RenderText(Font& font, std::string_view text) {
    TextImage result;
    result.measure = MeasureText(font, text);
    // A reference, so the cut also shows in the measure that is returned.
    TextBox& ink = result.measure.ink;
    // However long the text, its image is cut to the largest picture vux makes.
    ink.right = std::min(ink.right, ink.left + kMaxTextImageSide);
    ink.bottom = std::min(ink.bottom, ink.top + kMaxTextImageSide);
    result.pixels = render::MonoImage(ink.Width(), ink.Height());
    // Shifts the ink's top left corner to (0, 0): with ink.left = -2, a pixel at -2 lands in
    // column 0.
    DrawTextAt(font, text, result.pixels, -ink.left, -ink.top);
    return result;
}

}  // namespace formats
