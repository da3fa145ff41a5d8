// A small PNG writer for one-bit pictures: one-bit greyscale.
#pragma once

#include <cstdint>
#include <vector>

#include "render/MonoImage.h"

namespace formats {

// A complete PNG file. The pixel data is stored uncompressed, in deflate's
// stored blocks: a screen is only 624 bytes, so compressing would buy little.
std::vector<std::uint8_t> WritePng(const render::MonoImage& picture);

}  // namespace formats
