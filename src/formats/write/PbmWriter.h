// Portable bitmaps (PBM) written in the raw (P4) form, 1 = black.
#pragma once

#include <cstdint>
#include <vector>

#include "render/MonoImage.h"

namespace formats {

// The picture as a raw PBM (P4) of its size.
std::vector<std::uint8_t> WritePbm(const render::MonoImage& picture);

}  // namespace formats
