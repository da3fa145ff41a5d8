// Which pixels of the target a picture covers: the mask beside a one-bit
// picture, for libraries that draw a bitmap only where its mask is set.
#pragma once

#include <cstdint>

#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/RenderOptions.h"
#include "render/RgbImage.h"

namespace render {

// A picture's opacity as pixels: black where it is opaque, white where it
// is transparent, greys between.
class AlphaRows : public PixelRows {
  public:
    explicit AlphaRows(const RgbImage& image);
    void Read(int y, int x, int count, std::uint32_t* out) const override;

  private:
    const RgbImage& image_;
};

// The opacity of a picture of this size that has no transparency: black
// everywhere.
class OpaqueRows : public PixelRows {
  public:
    OpaqueRows(int width, int height) : PixelRows(width, height) {}
    void Read(int y, int x, int count, std::uint32_t* out) const override;
};

// The target's pixels that the picture covers: black where more than half
// of what lands on the pixel is opaque. The picture is placed by the
// options' size, crop, scaling and offset exactly as Render places it, so
// the parts of the target it does not reach are uncovered; tone, threshold,
// dithering and invert do not count. Without options, as for the window's
// result, the picture's top-left part of the screen's size is taken.
MonoImage Coverage(const PixelRows& opacity, const RenderOptions& options);

}  // namespace render
