// Brightness, contrast and gamma: a curve over luminance, applied before the
// threshold or the dithering.
#pragma once

#include <array>
#include <cstdint>

#include "render/RenderOptions.h"

namespace render {

using ToneCurve = std::array<std::uint8_t, 256>;

// For each luminance 0..255, the luminance the threshold or the dithering
// then sees. On v, the pixel's luminance, in this order:
//   brightness B:  v + 255 B / 100, then clamped to 0..255;
//   contrast C:    (v - 127.5) (100 + C) / (100 - C) + 127.5, then clamped to
//                  0..255 (at C = 100, 0 below 127.5 and 255 above it);
//   gamma G:       255 (v / 255) ^ (1 / G);
// then rounded to the nearest whole number, halves up. An option not given
// leaves v as it is, so with none every luminance is kept.
ToneCurve ToneCurveOf(const RenderOptions& options);

}  // namespace render
