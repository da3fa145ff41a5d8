#include "render/Render.h"

#include "render/Quantize.h"
#include "render/Shape.h"
#include "render/WindowResult.h"

namespace render {

MonoImage Render(const PixelRows& picture, const RenderOptions& options) {
    if (!options.Any()) {
        return WindowResult(picture);
    }
    const PictureSize size = options.Size();
    Quantizer quantizer(size.width, size.height, options.Threshold(),
                        options.dither.value_or(Dither::None), options.invert);
    ShapeRows(picture, options.crop, options.fit, size,
              [&](const std::uint32_t* row) { quantizer.Add(row); });
    return quantizer.Take();
}

MonoImage Render(const vcl::TBitmap& picture, const RenderOptions& options) {
    return Render(BitmapRows(picture), options);
}

}  // namespace render
