// The TrueType reader: .ttf, and OpenType .otf with TrueType outlines, drawn
// at a pixel size in one bit (formats/read/OutlineRaster.h). Our own reader,
// every offset of the file checked, so that no file can make it read out of
// bounds; the tables are read when the font opens, a glyph's outline when it
// is first drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formats/Font.h"

namespace formats {

// The file's bytes, drawn at pixelSize pixels to the em (1 to
// font_limits::kMaxPixelSize). Raises EInvalidGraphic "TrueType font is not
// valid" for a file that is not one, with a message of its own for an
// OpenType font with PostScript outlines and for a font collection, and
// "Out of system resources" beyond formats/read/FontLimits.h.
std::unique_ptr<Font> ReadTrueType(std::vector<std::uint8_t> bytes, int pixelSize);

// Whether the bytes open as an sfnt font does (TrueType, OpenType, a collection).
bool LooksLikeTrueType(std::span<const std::uint8_t> bytes);

// The messages for the sfnt fonts that are not read.
inline constexpr const char* kPostScriptOutlines =
    "OpenType fonts with PostScript outlines are not read; choose one with TrueType outlines "
    "(.ttf)";
inline constexpr const char* kFontCollection =
    "Font collections (.ttc) are not read; choose a single font (.ttf)";

}  // namespace formats
