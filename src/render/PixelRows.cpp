/*
 * Adapts three kinds of picture to one reader of row spans, so callers get opaque pixels whatever
 * the source. The readers hold references, not copies, so the source picture must outlive its
 * reader. SavedBlack then judges a single pixel that was read.
 */
#include "render/PixelRows.h"

#include "vcl/Graphics.h"

namespace render {

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

std::uint32_t ArgbOf(vcl::TColor c) {
    return kOpaqueBlack | static_cast<std::uint32_t>(vcl::GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(vcl::GetGValue(c)) << 8 | vcl::GetBValue(c);
}

vcl::TColor ColourOf(std::uint32_t pixel) {
    // The casts keep one byte each and drop alpha: 0xFF123456 becomes 0x12, 0x34, 0x56.
    return vcl::RGB(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                    static_cast<std::uint8_t>(pixel));
}

}  // namespace

bool PixelRows::SavedBlack(std::uint32_t pixel) const {
    return vcl::detail::ReducedColour(ColourOf(pixel), {vcl::clBlack, vcl::clWhite}) ==
           vcl::clBlack;
}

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
        out[i] = image_.Black(x + i, y) ? kOpaqueBlack : 0xFFFFFFFFu;
    }
}

// An empty bitmap counts as 0 by 0. The format and reduction colours are taken once here, so the
// bitmap should not change while it is being read.
BitmapRows::BitmapRows(const vcl::TBitmap& bitmap)
    : PixelRows(bitmap.Empty() ? 0 : bitmap.Width(), bitmap.Empty() ? 0 : bitmap.Height()),
      bitmap_(bitmap),
      oneBit_(bitmap.PixelFormat() == vcl::pf1bit),
      colours_(vcl::detail::ReductionColours(bitmap)) {}

void BitmapRows::Read(int y, int x, int count, std::uint32_t* out) const {
    // A full row goes straight into out, which has room for exactly that many pixels.
    if (x == 0 && count == Width()) {
        bitmap_.ReadRowArgb(y, out);
        return;
    }
    // Part of a row pixel by pixel, so a narrow span of a wide picture needs
    // no row-sized buffer.
    for (int i = 0; i < count; ++i) {
        out[i] = ArgbOf(bitmap_.GetPixel(x + i, y));
    }
}

bool BitmapRows::SavedBlack(std::uint32_t pixel) const {
    const vcl::TColor colour = ColourOf(pixel);
    // One-bit pixels are compared as they are; others are first reduced to one of the two colours.
    return (oneBit_ ? colour : vcl::detail::ReducedColour(colour, colours_)) == vcl::clBlack;
}

}  // namespace render
