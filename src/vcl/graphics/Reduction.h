// The reduction of a bitmap image to one bit per pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vcl/graphics/BitmapImage.h"

namespace vcl::detail {

struct TwoColours {
    TColor first;   // index 0
    TColor second;  // index 1
};

// The two colours of the reduced image:
// - a device-dependent image: black, then white;
// - an image with a palette: its first two colours; a palette of one colour
//   gets white as its second, or black when that one colour is white;
// - any other image (more than 8 bits per pixel, no colour table in its
//   file): black, then white, which is what users expect of a reduction to
//   black and white.
TwoColours ReductionColours(const BitmapImage& image);

// A new one-bit, device-independent image of the same size (not empty), in
// which each pixel takes the nearer of the two colours by the weighted
// distance of ColourDistance. With black and white as the two colours that
// is a luminance threshold: a pixel is white when
// 0.299 R + 0.587 G + 0.114 B is above 127.5. Works a row at a time.
std::unique_ptr<BitmapImage> ReduceToOneBit(const BitmapImage& image);

// The reduction of a picture given as plain pixels: width x height values
// 0xAARRGGBB (alpha not used), row(y) answering row y from the top. Gives
// what ReduceToOneBit gives for the same pixels in a 32-bit image without a
// colour table (black, then white), without making that image first.
std::unique_ptr<BitmapImage> ReduceArgbToOneBit(
    int width, int height, const std::function<const std::uint32_t*(int y)>& row);

}  // namespace vcl::detail
