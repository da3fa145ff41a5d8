// Shaping, the first stage of the options' pipeline: the picture cropped,
// scaled and placed on the target (the 96 x 48 screen unless a size is
// given). The picture's rows are read as they are needed and the target's
// handed on one at a time, so working memory is a few rows of the target,
// whatever the sizes of the picture and the target.
#pragma once

#include <cstdint>
#include <functional>

#include "render/PixelRows.h"
#include "render/RenderOptions.h"

namespace render {

// Where the used part of a picture lands on the target, in target pixels.
// The rectangle may reach past the target on any side.
struct Landing {
    long long left = 0;
    long long top = 0;
    long long width = 0;  // 0 when the crop leaves nothing of the picture
    long long height = 0;
    bool operator==(const Landing&) const = default;
};

// The part of a picture of width x height pixels that the options use: the
// crop's rectangle inside the picture, or the whole picture without one;
// 0 x 0 when the crop lies outside it.
CropRect UsedPart(int width, int height, const std::optional<CropRect>& crop);

// The landing of a picture of width x height pixels:
// - crop first: only the part of the rectangle inside the picture is used
//   (nothing at all when they do not overlap);
// - that part unscaled without scaling; scaled with fit to the largest size
//   inside the target keeping its aspect ratio, with fill to the smallest
//   size covering it keeping its aspect ratio, with stretch to the target's
//   size (sizes rounded to whole pixels);
// - its top-left corner at the offset, else centred for fit and fill
//   (rounded up and left) and at the target's top-left otherwise.
Landing LandingOf(int width, int height, const RenderOptions& options);

// Receives the next row of the target from the top: its width in opaque
// 0xFFRRGGBB pixels, valid only during the call.
using TargetRowSink = std::function<void(const std::uint32_t* row)>;

// The target image the shaping options make of the picture, white where
// nothing of it lands, row by row from the top. Nearest takes the pixel
// under each target pixel's centre; Area averages the pixels a target pixel
// covers, each weighted by the part of it that is covered.
void ShapeRows(const PixelRows& picture, const RenderOptions& options, const TargetRowSink& sink);

}  // namespace render
