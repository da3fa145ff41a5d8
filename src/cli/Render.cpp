#include "cli/Render.h"

#include "cli/Geometry.h"
#include "cli/Quantize.h"

namespace cli {

MonoImage Render(const RgbImage& picture, const RenderOptions& options) {
    const PictureSize size = options.Size();
    RgbImage image = options.crop ? Crop(picture, *options.crop) : picture;
    image = options.fit ? FitTo(image, *options.fit, size.width, size.height)
                        : TopLeftArea(image, size.width, size.height);
    return Quantize(image, options.Threshold(), options.dither.value_or(Dither::None),
                    options.invert);
}

}  // namespace cli
