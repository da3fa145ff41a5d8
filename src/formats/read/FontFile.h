// A font file of any kind vux reads, told by its first bytes: BDF, PCF
// (plain or gzip-compressed), TrueType or OpenType with TrueType outlines,
// and OpenType bitmap fonts (.otb).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/Font.h"

namespace formats {

// The size an outline font is drawn at when none is asked for.
inline constexpr int kDefaultOutlinePixels = 16;

// The font in the bytes; an outline font drawn at pixelSize (the default
// when none is given). Raises vcl::Exception with the message to show when
// the bytes are not a font vux reads.
std::unique_ptr<Font> OpenFont(std::vector<std::uint8_t> bytes,
                               std::optional<int> pixelSize = std::nullopt);

// The same for a named file, read whole; "Cannot open file" when it cannot be read.
std::unique_ptr<Font> ReadFontFile(const std::string& path,
                                   std::optional<int> pixelSize = std::nullopt);

// Whether the name ends as a font file's: .bdf, .pcf, .pcf.gz, .ttf, .otf,
// .otb (in any case).
bool IsFontFileName(const std::string& path);

// The kind as `vux info` names it: "BDF bitmap font", "PCF bitmap font
// (gzip-compressed)", "TrueType outline font".
std::string FontKindText(const Font& font, bool compressed);
// Whether the bytes are compressed with gzip (a .pcf.gz).
bool IsCompressedFont(const std::vector<std::uint8_t>& bytes);

}  // namespace formats
