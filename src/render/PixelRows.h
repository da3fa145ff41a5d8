// A picture read a part of a row at a time, as opaque 0xFFRRGGBB pixels:
// what the window's result and the options work on, so that no copy of a
// whole picture is ever made.
#pragma once

#include <cstdint>

#include "render/MonoImage.h"
#include "render/RgbImage.h"
#include "vcl/graphics/Reduction.h"

namespace vcl {
class TBitmap;
}

namespace render {

class PixelRows {
  public:
    PixelRows(int width, int height) : width_(width), height_(height) {}
    virtual ~PixelRows() = default;
    PixelRows(const PixelRows&) = delete;
    PixelRows& operator=(const PixelRows&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels x .. x + count - 1 of row y (0 at the top) into out; the span
    // lies inside the picture.
    virtual void Read(int y, int x, int count, std::uint32_t* out) const = 0;

    // Whether a pixel of this picture is black on the screen the window
    // would save after loading it. Pictures of kinds the window does not read
    // are reduced as it reduces those of more than 8 bits without a colour
    // table: to black and white by luminance.
    virtual bool SavedBlack(std::uint32_t pixel) const;

  private:
    int width_;
    int height_;
};

// Plain pixels laid on white by their alpha.
class ImageRows : public PixelRows {
  public:
    explicit ImageRows(const RgbImage& image);
    void Read(int y, int x, int count, std::uint32_t* out) const override;

  private:
    const RgbImage& image_;
};

// A one-bit picture's pixels: opaque black and white.
class MonoRows : public PixelRows {
  public:
    explicit MonoRows(const MonoImage& image);
    void Read(int y, int x, int count, std::uint32_t* out) const override;

  private:
    const MonoImage& image_;
};

// A loaded bitmap's pixels as they are before any reduction, of any pixel
// format. The window reduces it to the two colours its palette gives (none
// when it already reports one bit) and saves its pixels of exact black.
class BitmapRows : public PixelRows {
  public:
    explicit BitmapRows(const vcl::TBitmap& bitmap);
    void Read(int y, int x, int count, std::uint32_t* out) const override;
    bool SavedBlack(std::uint32_t pixel) const override;

  private:
    const vcl::TBitmap& bitmap_;
    bool oneBit_;
    vcl::detail::TwoColours colours_;
};

}  // namespace render
