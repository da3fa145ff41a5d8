// Cropping and fitting a picture to the 96 x 48 screen.
#pragma once

#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

// The part of the image inside the rectangle; an empty image when they do
// not overlap.
RgbImage Crop(const RgbImage& image, const CropRect& rect);

// The image scaled to fit 96 x 48 keeping its aspect ratio, centred on white.
// Nearest takes the source pixel under each target pixel's centre; Area
// averages the source pixels a target pixel covers, weighted by the part of
// each that it covers.
RgbImage FitToScreen(const RgbImage& image, FitMode mode);

// The top-left 96 x 48 of the image, white where the image does not reach.
RgbImage TopLeftScreenArea(const RgbImage& image);

}  // namespace cli
