// Text in a font on a one-bit image: UTF-8 read as code points, each drawn
// with its glyph, lines at the font's height, each line's baseline the
// font's ascent below its top. A character the font lacks is drawn as its
// default character, or left out when it has none; either way it is named
// among the missing, once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Font.h"
#include "render/MonoImage.h"

namespace formats {

// The code points of UTF-8 text; a byte that starts no valid sequence
// stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// A rectangle of pixels, [left, right) x [top, bottom), relative to the
// text's origin: the pen's start on the first line's top.
struct TextBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const TextBox&) const = default;
};

struct TextMeasure {
    // From the origin to the widest line's pen end, and down the lines'
    // height; what a status line tells.
    TextBox box;
    // Every pixel any glyph may set: the box and the ink beyond it.
    TextBox ink;
    // Characters the font lacks and has no default for, in the order they
    // first come (each once); they are left out.
    std::vector<char32_t> missing;
};

// Where the text goes, without drawing it.
TextMeasure MeasureText(Font& font, std::string_view text);

// Draws the text black on the image, its origin at (x, y); pixels off the
// image are cut. Answers the measure, relative to the origin. (Not named
// DrawText, which <windows.h> defines as a macro.)
TextMeasure DrawTextAt(Font& font, std::string_view text, render::MonoImage& image, int x, int y);

// The text drawn on an image of its own, exactly its ink box in size (cut
// to kMaxTextImageSide each way); its origin lies at (-measure.ink.left,
// -measure.ink.top) in it.
inline constexpr int kMaxTextImageSide = 4096;
struct TextImage {
    render::MonoImage pixels;
    TextMeasure measure;
};
TextImage RenderText(Font& font, std::string_view text);

// Draws a glyph's black pixels on the image, its bitmap's top left at
// (left, top); pixels outside the clip box (of the image's pixels) or off
// the image are cut. The image's other pixels stay as they are.
void DrawGlyph(const Glyph& glyph, render::MonoImage& image, std::int64_t left, std::int64_t top,
               const TextBox& clip);
void DrawGlyph(const Glyph& glyph, render::MonoImage& image, std::int64_t left, std::int64_t top);

}  // namespace formats
