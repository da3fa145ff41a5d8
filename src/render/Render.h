// From a picture to a one-bit image: the window's result when no option is
// given, the options' pipeline otherwise. The pipeline has two stages that a
// caller may also hold apart: shaping (crop, scale and place the picture on
// the target, Shape.h) and quantising (tone, threshold or dithering, invert,
// Quantize.h).
#pragma once

#include <optional>

#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/RenderOptions.h"
#include "render/RgbImage.h"
#include "render/Tone.h"

namespace vcl {
class TBitmap;
}

namespace render {

// With no option, the window's result (WindowResult.h). With any, the image
// of the options' size: shaped, then quantised, a row at a time, so no copy
// of the picture is made and beside the result only a few rows of the
// target are held.
MonoImage Render(const PixelRows& picture, const RenderOptions& options);
// The same for a loaded bitmap of any pixel format.
MonoImage Render(const vcl::TBitmap& picture, const RenderOptions& options);

// The first stage alone: the target's pixels, opaque 0xFFRRGGBB, at the
// options' size. Only the shaping options count.
RgbImage Shape(const PixelRows& picture, const RenderOptions& options);
// The second stage alone, on what Shape gave, with the levels auto levels
// found in the picture (AutoLevels.h). Only the quantising options count.
// Quantize(Shape(p, o), o, AutoLevelsOf(p, o)) is Render(p, o) whenever
// o.Any().
MonoImage Quantize(const RgbImage& shaped, const RenderOptions& options, Levels levels = {});

// One picture rendered again and again with changing options, as a preview
// does: the shaped pixels are kept, so a change of tone, threshold, dithering
// or invert quantises only the target's pixels again.
class StagedRender {
  public:
    // The picture must outlive this object.
    explicit StagedRender(const PixelRows& picture) : picture_(picture) {}

    MonoImage Render(const RenderOptions& options);
    // The levels auto levels finds in the picture for these options (none
    // when they ask for no auto levels), found again only when the crop
    // changes.
    Levels AutoLevels(const RenderOptions& options);

  private:
    const PixelRows& picture_;
    std::optional<RenderOptions> shapedFor_;
    RgbImage shaped_;
    // Auto levels, and the crop they were found in.
    std::optional<Levels> levels_;
    std::optional<CropRect> levelsCrop_;
};

}  // namespace render
