// Cropping and fitting a picture to the 96 x 48 screen, reading its rows as
// they are needed: working memory stays a few rows of the screen, whatever
// the picture's size.
#pragma once

#include <optional>

#include "cli/PixelRows.h"
#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

// The 96 x 48 image the options make of the picture, white where nothing
// of the picture lands:
// - crop first: only the part of the rectangle inside the picture is used
//   (nothing at all when they do not overlap);
// - with fit, that part scaled to fit 96 x 48 keeping its aspect ratio,
//   centred. Nearest takes the source pixel under each target pixel's
//   centre; Area averages the source pixels a target pixel covers, weighted
//   by the part of each that it covers;
// - without fit, its top-left 96 x 48.
RgbImage ScreenImage(const PixelRows& picture, const std::optional<CropRect>& crop,
                     std::optional<FitMode> fit);

}  // namespace cli
