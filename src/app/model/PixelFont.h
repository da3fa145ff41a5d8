// The pixel editor's built-in font: a 5 x 7 glyph for each printable ASCII
// character (32..126), drawn for this program.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/PixelEditor.h"

namespace app {

// Seven rows, top first, of five bits each, bit 4 the leftmost column. Any
// character outside 32..126 gives the glyph of '?'.
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;
const GlyphRows& Glyph(char c);

}  // namespace app
