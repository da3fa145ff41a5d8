// Implements drawing for vcl/ExtCtrls.h and vcl/ExtDlgs.h: graphics as QImage.
#include "vcl/qt/GraphicImage.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

// The size is the smaller of the bitmap's and the caller's, so a 96 by 48 bitmap asked for 50
// columns and 60 rows gives 50 by 48.
QImage BitmapToImage(const TBitmap& bitmap, int columns, int rows) {
    const int width = std::min(bitmap.Width(), columns);
    const int height = std::min(bitmap.Height(), rows);
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Each row is written through its own scanLine; at 32 bits a pixel, width pixels fill it.
        bitmap.ReadRowArgb(y, reinterpret_cast<std::uint32_t*>(image.scanLine(y)), width);
    }
    return image;
}

QImage ArgbToImage(const ArgbImage& pixels) {
    if (pixels.Empty()) {
        return {};
    }
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    // QImage is null when its buffer cannot be allocated, and the copy below would then have no
    // rows to write to.
    if (image.isNull()) {
        return {};
    }
    const auto width = static_cast<std::size_t>(pixels.width);
    for (int y = 0; y < pixels.height; ++y) {
        // The source rows are packed without padding: at width 96, row 2 starts at pixel 192.
        std::copy_n(pixels.pixels.data() + static_cast<std::size_t>(y) * width, width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    return image;
}

}  // namespace vcl
