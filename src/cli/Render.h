// The option pipeline: what convert, export and show do with a picture when
// any option is given.
#pragma once

#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"
#include "screen/ScreenFile.h"

namespace cli {

// Crop, fit (or the top-left 96 x 48 without fit), then Quantize, on an
// opaque picture.
screen::ScreenBytes Render(const RgbImage& picture, const RenderOptions& options);

}  // namespace cli
