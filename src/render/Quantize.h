// Turning a picture into black and white pixels, a row at a time.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "render/MonoImage.h"
#include "render/RenderOptions.h"

namespace render {

// The black and white pixels of an opaque image given row by row from the
// top: a pixel is black when its luminance is below the threshold. Error
// diffusion (Floyd-Steinberg, Atkinson) takes each pixel's luminance plus
// the error spread to it and compares that with the threshold, passing on
// the difference to the colour it became; Bayer compares each pixel with an
// 8 x 8 ordered matrix of thresholds centred on the threshold. Invert swaps
// black and white afterwards. Beside the result it keeps only the errors of
// the rows that diffusion still reaches.
class Quantizer {
  public:
    Quantizer(int width, int height, int threshold, Dither dither, bool invert);

    // The next row: width opaque 0xFFRRGGBB pixels.
    void Add(const std::uint32_t* row);
    // The picture, once every row has been added.
    MonoImage Take() { return std::move(out_); }

  private:
    int threshold_;
    Dither dither_;
    bool invert_;
    int y_ = 0;
    // Error spread to the rows below, scaled by the divisor of the
    // diffusion: row y + k in errors_[(y + k) % errors_.size()].
    std::vector<std::vector<int>> errors_;
    MonoImage out_;
};

}  // namespace render
