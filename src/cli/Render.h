// The option pipeline: what convert, export and show do with a picture when
// any option is given.
#pragma once

#include "cli/MonoImage.h"
#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

// Crop, fit to the target size (or take its top-left part without fit), then
// Quantize, on an opaque picture.
MonoImage Render(const RgbImage& picture, const RenderOptions& options);

}  // namespace cli
