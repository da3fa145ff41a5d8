// Turning a 96 x 48 picture into the screen's black and white pixels.
#pragma once

#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"
#include "screen/ScreenFile.h"

namespace cli {

// The screen of a 96 x 48 opaque image: a pixel is black when its luminance
// is below the threshold. Error diffusion (Floyd-Steinberg, Atkinson) takes
// each pixel's luminance plus the error spread to it and compares that with
// the threshold, passing on the difference to the colour it became; Bayer
// compares each pixel with an 8 x 8 ordered matrix of thresholds centred on
// the threshold. Invert swaps black and white afterwards.
screen::ScreenBytes Quantize(const RgbImage& image, int threshold, Dither dither, bool invert);

}  // namespace cli
