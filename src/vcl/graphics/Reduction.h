// The reduction of a bitmap image to one bit per pixel.
#pragma once

#include <cstdint>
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
// The same two colours for a bitmap, told by its storage and palette.
TwoColours ReductionColours(const TBitmap& bitmap);

// The colour the reduction gives one pixel of colour c: the second of the
// two colours when it is strictly nearer, by the weighted distance of
// ColourDistance, else the first. ReduceToOneBit decides every pixel so.
TColor ReducedColour(TColor c, const TwoColours& colours);

// A new one-bit, device-independent image of the same size (not empty), in
// which each pixel takes the nearer of the two colours by the weighted
// distance of ColourDistance. With black and white as the two colours that
// is a luminance threshold: a pixel is white when
// 0.299 R + 0.587 G + 0.114 B is above 127.5. Works a row at a time.
std::unique_ptr<BitmapImage> ReduceToOneBit(const BitmapImage& image);

}  // namespace vcl::detail
