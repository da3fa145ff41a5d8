// The BDF 2.1 reader: the text format bitmap fonts are kept and shared in.
// Every glyph is read at once; its code, in the font's CHARSET_REGISTRY and
// CHARSET_ENCODING, becomes a code point through formats/Charsets.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "formats/Font.h"

namespace formats {

// Raises EInvalidGraphic "BDF font is not valid" for a file that is not one,
// and "Out of system resources" for one beyond formats/read/FontLimits.h.
std::unique_ptr<Font> ReadBdf(std::span<const std::uint8_t> bytes);

// Whether the bytes open as a BDF file does ("STARTFONT").
bool LooksLikeBdf(std::span<const std::uint8_t> bytes);

}  // namespace formats
