// Implements drawing for vcl/ExtCtrls.h and vcl/ExtDlgs.h: conversions
// between the layer's graphics and Qt images, for drawing only.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

#include "vcl/Graphics.h"

namespace vcl {

// The top-left columns x rows of the bitmap (fewer where it is smaller) as an
// opaque image, one pixel per bitmap pixel.
QImage BitmapToImage(const TBitmap& bitmap, int columns, int rows);
// The whole graphic as an image, where it can be drawn (bitmaps, icons);
// a null image otherwise.
QImage GraphicToImage(const TGraphic& graphic);
// Reads bytes as the kind of picture the name's extension names into picture.
void LoadGraphicFromBytes(TPicture& picture, const std::string& name, const QByteArray& bytes);

}  // namespace vcl
