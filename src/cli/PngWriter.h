// A small PNG writer for the screen: 96 x 48, one-bit greyscale.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/ScreenFile.h"

namespace cli {

// A complete PNG file. The pixel data is stored uncompressed in one deflate
// block: the screen is only 624 bytes, so compressing would buy little.
std::vector<std::uint8_t> WritePng(const screen::ScreenBytes& pixels);

}  // namespace cli
