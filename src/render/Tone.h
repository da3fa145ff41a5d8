// Brightness, contrast and gamma: a curve over luminance, applied before the
// threshold or the dithering.
#pragma once

#include <array>
#include <cstdint>

#include "render/RenderOptions.h"

namespace render {

using ToneCurve = std::array<std::uint8_t, 256>;

// The luminances auto levels stretches to black and white (AutoLevels.h);
// the defaults leave every luminance as it is.
struct Levels {
    int black = 0;
    int white = 255;
    bool operator==(const Levels&) const = default;
};

// For each luminance 0..255, the luminance the threshold or the dithering
// then sees. On v, the pixel's luminance, in this order:
//   levels L..H:   255 (v - L) / (H - L), then clamped to 0..255 (only with
//                  auto levels, and when H > L);
//   brightness B:  v + 255 B / 100, then clamped to 0..255;
//   contrast C:    (v - 127.5) (100 + C) / (100 - C) + 127.5, then clamped to
//                  0..255 (at C = 100, 0 below 127.5 and 255 above it);
//   gamma G:       255 (v / 255) ^ (1 / G);
// then rounded to the nearest whole number, halves up. An option not given
// leaves v as it is, so with none every luminance is kept.
ToneCurve ToneCurveOf(const RenderOptions& options, Levels levels = {});

// Light intensity is kept in finer steps than the levels: the darkest greys
// differ by a small fraction of one sRGB step once turned into light.
inline constexpr int kMaxLight = 65535;

// The light intensity of an sRGB level 0..255, 0..kMaxLight, by the sRGB
// transfer curve. It rises with every level, so a threshold splits levels
// and their light alike.
int LightOf(int level);

}  // namespace render
