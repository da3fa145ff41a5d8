// The option pipeline: what convert, export and show do with a picture when
// any option is given.
#pragma once

#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/RenderOptions.h"

namespace render {

// Crop, fit to the target size (or take its top-left part without fit), then
// Quantize, a row at a time: no copy of the picture is made, and beside the
// result only a few rows of the target are held.
MonoImage Render(const PixelRows& picture, const RenderOptions& options);

}  // namespace render
