// What the window makes of a picture: Load (the reduction to one bit) then
// Save (a set bit for each pixel of exact black in the top-left 96 x 48).
// With no picture option, vux gives exactly this.
#pragma once

#include "render/MonoImage.h"
#include "render/PixelRows.h"

namespace render {

// The 96 x 48 screen the window saves after loading the picture; white
// outside it. Each pixel is reduced on its own, so only the part on the
// screen is read, and the picture is not changed.
MonoImage WindowResult(const PixelRows& picture);

}  // namespace render
