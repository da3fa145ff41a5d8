// A bitmap scaled down to fit a box, for drawing on a screen: the work and
// the memory depend on the box, never on the size of the bitmap.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

// Pixels for a screen: 0xFFRRGGBB, rows from the top.
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width x height

    bool Empty() const { return pixels.empty(); }
    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The size a picture of width x height takes in a box: its own where it
// fits; otherwise scaled down to touch the box on one side, its aspect kept
// as nearly as whole pixels allow, and never below 1 x 1. 0 x 0 when the
// picture or the box is empty.
ImageSize FitInside(int width, int height, int boxWidth, int boxHeight);

// The bitmap at the size FitInside gives. A bitmap that fits is copied pixel
// for pixel; a larger one is scaled down, each pixel the average of up to
// 4 x 4 samples spread evenly over the part of the bitmap it covers. Looks at
// stop before every row and raises EAbort "Operation aborted" once it is
// requested.
ArgbImage ScaleToFit(const TBitmap& bitmap, int boxWidth, int boxHeight,
                     const std::stop_token& stop = {});

}  // namespace vcl
