// Auto levels: the luminances that a picture's darkest and lightest
// hundredths begin at, which the tone curve then stretches to black and
// white (Tone.h), so a washed-out or dark photograph keeps its shapes.
#pragma once

#include "render/PixelRows.h"
#include "render/RenderOptions.h"
#include "render/Tone.h"

namespace render {

// Over the part of the picture the options use (its crop, at its own
// size): black is the lowest luminance at or below which at least 1% of
// the pixels lie, white the highest at or above which at least 1% lie.
// Only the crop counts, so moving or scaling the picture leaves them. The
// defaults when the part is empty or auto levels is not asked for.
Levels AutoLevelsOf(const PixelRows& picture, const RenderOptions& options);

// The same from a histogram of luminance 0..255.
Levels LevelsOfHistogram(const std::array<long long, 256>& histogram);

}  // namespace render
