// Render options chosen by a fuzzer's bytes: every placement, offsets on
// and off the target, tone at and between the ends of its ranges,
// threshold, dithering (in linear light, serpentine) and invert.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/RenderOptions.h"

// Bytes OptionsFrom reads.
constexpr std::size_t kOptionBytes = 8;

inline render::RenderOptions OptionsFrom(const std::uint8_t* b, render::PictureSize size) {
    render::RenderOptions options;
    options.size = size;
    if (b[0] % 4 != 0) {
        options.scaling = render::Scaling{static_cast<render::Placement>(b[0] % 4 - 1),
                                          static_cast<render::Resampling>(b[0] / 4 % 2)};
    }
    if (b[0] / 8 % 2 != 0) {
        options.offset =
            render::Offset{static_cast<std::int8_t>(b[1]), static_cast<std::int8_t>(b[2])};
    }
    if (b[0] / 16 % 2 != 0) {
        options.crop = render::CropRect{b[1] % 16, b[2] % 16, 1 + b[3] % 40, 1 + b[4] % 40};
    }
    if (b[0] / 32 % 2 != 0) {
        options.brightness = b[3] % 201 - 100;
        options.contrast = b[4] % 201 - 100;
    }
    if (b[0] / 64 % 2 != 0) {
        options.gamma = 0.1 + b[5] * (9.9 / 255);
    }
    options.threshold = b[6];
    options.dither = static_cast<render::Dither>(b[7] % 4);
    options.invert = b[7] / 4 % 2 != 0;
    // Linear light takes some dithering, serpentine rows error diffusion.
    options.linear = options.dither != render::Dither::None && b[7] / 8 % 2 != 0;
    options.serpentine = (options.dither == render::Dither::FloydSteinberg ||
                          options.dither == render::Dither::Atkinson) &&
                         b[7] / 16 % 2 != 0;
    return options;
}
