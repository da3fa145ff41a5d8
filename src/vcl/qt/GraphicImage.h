// Implements drawing for vcl/ExtCtrls.h and vcl/ExtDlgs.h: conversions
// between the layer's graphics and Qt images, for drawing only.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

#include "vcl/Graphics.h"
#include "vcl/graphics/ScaledImage.h"

namespace vcl {

// The top-left columns x rows of the bitmap (fewer where it is smaller) as an
// opaque image, one pixel per bitmap pixel.
QImage BitmapToImage(const TBitmap& bitmap, int columns, int rows);
// The same pixels as an opaque image; a null image for an empty one.
QImage ArgbToImage(const ArgbImage& pixels);
// Reads bytes as the kind of picture the name's extension names into picture.
void LoadGraphicFromBytes(TPicture& picture, const std::string& name, const QByteArray& bytes);

}  // namespace vcl
