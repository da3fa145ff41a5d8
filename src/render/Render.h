// From a picture to a one-bit image: the window's result when no option is
// given, the options' pipeline otherwise.
#pragma once

#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/RenderOptions.h"

namespace vcl {
class TBitmap;
}

namespace render {

// With no option, the window's result (WindowResult.h). With any, crop, fit
// to the target size (or take its top-left part without fit), then
// Quantize, a row at a time: no copy of the picture is made, and beside the
// result only a few rows of the target are held.
MonoImage Render(const PixelRows& picture, const RenderOptions& options);
// The same for a loaded bitmap of any pixel format.
MonoImage Render(const vcl::TBitmap& picture, const RenderOptions& options);

}  // namespace render
