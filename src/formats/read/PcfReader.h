// The PCF reader: the compiled bitmap fonts of X, as Debian ships them
// (misc-fixed, Terminus, Spleen, Unifont), plain or compressed with gzip.
// The tables are checked when the font opens; a glyph's bitmap is read from
// the file's bytes when it is first drawn, so that Unifont's 57,000 glyphs
// cost nothing until they are used.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formats/Font.h"

namespace formats {

// The bytes of a PCF file (unpacked). Raises EInvalidGraphic "PCF font is
// not valid" for a file that is not one, and "Out of system resources" for
// one beyond formats/read/FontLimits.h.
std::unique_ptr<Font> ReadPcf(std::vector<std::uint8_t> bytes);

// Whether the bytes open as a PCF file does ("\1fcp").
bool LooksLikePcf(std::span<const std::uint8_t> bytes);

}  // namespace formats
