#include "cli/Render.h"

#include "cli/Geometry.h"
#include "cli/Quantize.h"

namespace cli {

screen::ScreenBytes Render(const RgbImage& picture, const RenderOptions& options) {
    RgbImage image = options.crop ? Crop(picture, *options.crop) : picture;
    image = options.fit ? FitToScreen(image, *options.fit) : TopLeftScreenArea(image);
    return Quantize(image, options.Threshold(), options.dither.value_or(Dither::None),
                    options.invert);
}

}  // namespace cli
