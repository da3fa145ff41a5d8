/*
 * Crops and fits before Quantize, so error diffusion runs over the final screen pixels; unset
 * options mean threshold 128 and no dithering.
 */
#include "cli/Render.h"

#include "cli/Geometry.h"
#include "cli/Quantize.h"

namespace cli {

screen::ScreenBytes Render(const PixelRows& picture, const RenderOptions& options) {
    return Quantize(ScreenImage(picture, options.crop, options.fit), options.Threshold(),
                    options.dither.value_or(Dither::None), options.invert);
}

}  // namespace cli
