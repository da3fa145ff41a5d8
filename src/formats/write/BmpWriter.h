// Windows bitmaps (BMP) of one bit per pixel, which the window loads
// without its bit-depth message and other programs read everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "render/MonoImage.h"

namespace formats {

// The picture as a one-bit BMP of its size: a 40-byte information header,
// the colour table black (index 0) and white (index 1), rows from the
// bottom, each padded to four bytes.
std::vector<std::uint8_t> WriteBmp(const render::MonoImage& picture);

}  // namespace formats
