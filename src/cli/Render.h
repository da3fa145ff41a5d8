// The option pipeline: what convert, export and show do with a picture when
// any option is given.
#pragma once

#include "cli/PixelRows.h"
#include "cli/RenderOptions.h"
#include "screen/ScreenFile.h"

namespace cli {

// Crop, fit (or the top-left 96 x 48 without fit), then Quantize.
screen::ScreenBytes Render(const PixelRows& picture, const RenderOptions& options);

}  // namespace cli
