// Cropping a picture and fitting it to the target size (the 96 x 48 screen
// unless --size names another), reading the picture's rows as they are
// needed and handing on the target's rows one at a time: working memory is
// a few rows of the target, whatever the sizes of the picture and target.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "render/PixelRows.h"
#include "render/RenderOptions.h"

namespace render {

// Receives the next row of the target from the top: its width in opaque
// 0xFFRRGGBB pixels, valid only during the call.
using TargetRowSink = std::function<void(const std::uint32_t* row)>;

// The target image the options make of the picture, white where nothing of
// the picture lands, row by row from the top:
// - crop first: only the part of the rectangle inside the picture is used
//   (nothing at all when they do not overlap);
// - with fit, that part scaled to fit the target keeping its aspect ratio,
//   centred. Nearest takes the source pixel under each target pixel's
//   centre; Area averages the source pixels a target pixel covers, weighted
//   by the part of each that it covers;
// - without fit, its top-left part of the target's size.
void ShapeRows(const PixelRows& picture, const std::optional<CropRect>& crop,
               std::optional<FitMode> fit, PictureSize target, const TargetRowSink& sink);

}  // namespace render
