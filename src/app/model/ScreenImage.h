// The screen as the window saves it, and back: the top-left 96 x 48 pixels
// of exact black in a bitmap of any size, and a one-bit 96 x 48 bitmap,
// black on white, holding a screen.
#pragma once

#include <memory>

#include "render/MonoImage.h"
#include "render/RgbImage.h"
#include "vcl/Graphics.h"

namespace app {

// Pixels outside the bitmap are white, as Save writes them.
render::MonoImage ScreenOf(const vcl::TBitmap& bitmap);
std::unique_ptr<vcl::TBitmap> BitmapOf(const render::MonoImage& screen);
// Black for white and white for black, every pixel of the screen.
render::MonoImage Inverted(render::MonoImage screen);
// A decoded frame as a picture laid on white, as the window keeps pictures.
std::shared_ptr<const vcl::TBitmap> PictureOnWhite(const render::RgbImage& frame);

}  // namespace app
