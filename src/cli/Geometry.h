// Cropping a picture and fitting it to the target size (the 96 x 48 screen
// unless --size names another).
#pragma once

#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

// The part of the image inside the rectangle; an empty image when they do
// not overlap.
RgbImage Crop(const RgbImage& image, const CropRect& rect);

// The image scaled to fit width x height keeping its aspect ratio, centred on
// white.
// Nearest takes the source pixel under each target pixel's centre; Area
// averages the source pixels a target pixel covers, weighted by the part of
// each that it covers.
RgbImage FitTo(const RgbImage& image, FitMode mode, int width, int height);

// The top-left width x height of the image, white where the image does not
// reach.
RgbImage TopLeftArea(const RgbImage& image, int width, int height);

}  // namespace cli
