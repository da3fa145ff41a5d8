// Files compressed with gzip (a .pcf.gz font), unpacked whole, their
// checksum checked, within the caps of formats/read/FontLimits.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace formats {

bool LooksLikeGzip(std::span<const std::uint8_t> bytes);

// The unpacked bytes of the file's (first) member. A damaged file raises
// EInvalidGraphic "<title> font is not valid"; one that would unpack beyond
// font_limits::kMaxUnpackedBytes raises "Out of system resources".
std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes, std::string_view title);

}  // namespace formats
