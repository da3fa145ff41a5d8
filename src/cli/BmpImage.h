// A picture as the bytes of a 32-bit bitmap file without a colour table, so
// the class library's own reader and reduction can take it.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/RgbImage.h"

namespace cli {

// A top-down, uncompressed 32-bit bitmap file of the image's colours (alpha
// is not kept: flatten the image first when it has any).
std::vector<std::uint8_t> BuildBmp32(const RgbImage& image);

}  // namespace cli
