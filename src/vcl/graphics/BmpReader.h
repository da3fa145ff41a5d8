// The bitmap-file reader: header first, checked against the limits, then
// the pixels in one piece.
#pragma once

#include <memory>

#include "vcl/graphics/BitmapImage.h"

namespace vcl {
class TStream;
}

namespace vcl::detail {

// Reads a bitmap file from the stream's position. A stream with nothing left
// gives an empty image. Raises EInvalidGraphic "Bitmap image is not valid",
// EReadError "Stream read error" or EOutOfResources "Out of system resources".
std::unique_ptr<BitmapImage> ReadBmp(TStream& stream);

}  // namespace vcl::detail
