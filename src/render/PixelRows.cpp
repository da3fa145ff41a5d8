#include "render/PixelRows.h"

#include "vcl/Graphics.h"

namespace render {

ImageRows::ImageRows(const RgbImage& image) : PixelRows(image.width, image.height), image_(image) {}

void ImageRows::Read(int y, int x, int count, std::uint32_t* out) const {
    const std::uint32_t* row = image_.Row(y) + x;
    for (int i = 0; i < count; ++i) {
        out[i] = OnWhite(row[i]);
    }
}

MonoRows::MonoRows(const MonoImage& image) : PixelRows(image.width, image.height), image_(image) {}

void MonoRows::Read(int y, int x, int count, std::uint32_t* out) const {
    for (int i = 0; i < count; ++i) {
        out[i] = image_.Black(x + i, y) ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

BitmapRows::BitmapRows(const vcl::TBitmap& bitmap)
    : PixelRows(bitmap.Empty() ? 0 : bitmap.Width(), bitmap.Empty() ? 0 : bitmap.Height()),
      bitmap_(bitmap) {}

void BitmapRows::Read(int y, int x, int count, std::uint32_t* out) const {
    if (x == 0 && count == Width()) {
        bitmap_.ReadRowArgb(y, out);
        return;
    }
    // Part of a row pixel by pixel, so a narrow span of a wide picture needs
    // no row-sized buffer.
    for (int i = 0; i < count; ++i) {
        const vcl::TColor c = bitmap_.GetPixel(x + i, y);
        out[i] = 0xFF000000u | static_cast<std::uint32_t>(vcl::GetRValue(c)) << 16 |
                 static_cast<std::uint32_t>(vcl::GetGValue(c)) << 8 | vcl::GetBValue(c);
    }
}

}  // namespace render
