// A picture as plain pixels: 0xAARRGGBB values, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/graphics/Pixels.h"

namespace render {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // width * height values

    RgbImage() = default;
    RgbImage(int w, int h, std::uint32_t fill = 0xFFFFFFFFu)
        : width(w),
          height(h),
          argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    std::uint32_t At(int x, int y) const { return argb[Index(x, y)]; }
    std::uint32_t& At(int x, int y) { return argb[Index(x, y)]; }
    const std::uint32_t* Row(int y) const { return argb.data() + Index(0, y); }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// The pixel laid over white by its alpha, so transparent parts read as
// paper, not ink; the result is opaque.
inline std::uint32_t OnWhite(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF) {
        return pixel;
    }
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (pixel >> shift) & 0xFFu;
        // c * alpha + 255 * (255 - alpha), divided by 255 and rounded.
        const std::uint32_t blended = (c * alpha + 255 * (255 - alpha) + 127) / 255;
        out |= blended << shift;
    }
    return out;
}

// Luminance 0..255 of an opaque pixel, weighted 77:150:29 of 256, rounded
// to nearest with halves going down. Y >= 128 exactly when the window's
// reduction to black and white gives white.
inline int Luminance(std::uint32_t argb) {
    namespace px = vcl::detail;
    const std::uint32_t r = (argb >> 16) & 0xFFu;
    const std::uint32_t g = (argb >> 8) & 0xFFu;
    const std::uint32_t b = argb & 0xFFu;
    return static_cast<int>(
        (px::kWeightRed * r + px::kWeightGreen * g + px::kWeightBlue * b + 127) >> 8);
}

}  // namespace render
