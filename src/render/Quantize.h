// Quantising, the second stage of the options' pipeline: the target's pixels
// turned into black and white, a row at a time.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/MonoImage.h"
#include "render/RenderOptions.h"
#include "render/Tone.h"

namespace render {

// The black and white pixels of an opaque image given row by row from the
// top. Each pixel's luminance first goes through the tone curve (Tone.h);
// a pixel is black when the result is below the threshold. Error
// diffusion (Floyd-Steinberg, Atkinson) takes each pixel's luminance plus
// the error spread to it and compares that with the threshold, passing on
// the difference to the colour it became; Bayer compares each pixel with an
// 8 x 8 ordered matrix of thresholds centred on the threshold. In linear
// light the toned levels, the threshold and the matrix are first turned
// from sRGB into light intensity, so the share of white pixels in a dithered
// area matches the light its grey gives off; a plain threshold splits the
// same greys either way. Serpentine diffusion runs the odd rows from right
// to left, spreading errors mirrored, which breaks up the diagonal worms a
// single direction leaves. Invert swaps black and white afterwards. Beside
// the result it keeps only the errors of the rows that diffusion still
// reaches.
class Quantizer {
  public:
    // The options' tone, threshold, dithering (linear, serpentine) and invert.
    Quantizer(int width, int height, const RenderOptions& options);

    // The next row: width opaque 0xFFRRGGBB pixels.
    void Add(const std::uint32_t* row);
    // The picture, once every row has been added.
    MonoImage Take() { return std::move(out_); }

  private:
    // The pixel's level in the units quantising works in: 0 black, white_ white.
    int Level(std::uint32_t pixel) const;
    void AddOrdered(const std::uint32_t* row, int y);
    void AddDiffused(const std::uint32_t* row, int y);

    std::array<int, 256> levels_;  // for each luminance: toned, then maybe linear
    int white_;
    int threshold_;  // in the same units
    int middle_;     // mid grey, which the ordered matrix is centred on at the default threshold
    Dither dither_;
    bool serpentine_;
    bool invert_;
    int y_ = 0;
    // Error spread to the rows below, scaled by the divisor of the
    // diffusion: row y + k in errors_[(y + k) % errors_.size()].
    std::vector<std::vector<int>> errors_;
    MonoImage out_;
};

}  // namespace render
