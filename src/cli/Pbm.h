// Portable bitmaps (PBM): the plain (P1) and raw (P4) forms, 1 = black.
#pragma once

#include <cstdint>
#include <vector>

#include "render/MonoImage.h"
#include "render/RgbImage.h"

namespace cli {

// Raises vcl::EInvalidGraphic "PBM image is not valid" for a bad header or
// plain data, vcl::EReadError "Stream read error" when the raw pixels end early.
render::RgbImage ReadPbm(const std::vector<std::uint8_t>& file);

// The picture as a raw PBM (P4) of its size.
std::vector<std::uint8_t> WritePbm(const render::MonoImage& picture);

}  // namespace cli
