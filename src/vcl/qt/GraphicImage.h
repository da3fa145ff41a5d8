// Implements drawing for vcl/ExtCtrls.h and vcl/ExtDlgs.h: the layer's
// graphics as Qt images, for drawing only.
#pragma once

#include <QImage>

#include "vcl/Graphics.h"
#include "vcl/graphics/ScaledImage.h"

namespace vcl {

// The top-left columns x rows of the bitmap (fewer where it is smaller) as an
// opaque image, one pixel per bitmap pixel.
QImage BitmapToImage(const TBitmap& bitmap, int columns, int rows);
// The same pixels as an opaque image; a null image for an empty one.
QImage ArgbToImage(const ArgbImage& pixels);

}  // namespace vcl
