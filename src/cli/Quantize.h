// Turning a picture into black and white pixels.
#pragma once

#include "cli/MonoImage.h"
#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

// The black and white pixels of an opaque image, at its size: a pixel is
// black when its luminance
// is below the threshold. Error diffusion (Floyd-Steinberg, Atkinson) takes
// each pixel's luminance plus the error spread to it and compares that with
// the threshold, passing on the difference to the colour it became; Bayer
// compares each pixel with an 8 x 8 ordered matrix of thresholds centred on
// the threshold. Invert swaps black and white afterwards.
MonoImage Quantize(const RgbImage& image, int threshold, Dither dither, bool invert);

}  // namespace cli
