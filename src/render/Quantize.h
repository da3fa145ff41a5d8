// Quantising, the second stage of the options' pipeline: the target's pixels
// turned into black and white, a row at a time.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/Diffusion.h"
#include "render/MonoImage.h"
#include "render/OrderedMatrix.h"
#include "render/RenderOptions.h"
#include "render/Tone.h"

namespace render {

// The black and white pixels of an opaque image given row by row from the
// top. Each pixel's luminance first goes through the tone curve (Tone.h,
// with the levels auto levels found), then, when asked, an unsharp mask
// over its 3 x 3 neighbours (Sharpen below); a pixel is black when the
// result is below the threshold. Error diffusion (Diffusion.h) takes each
// pixel's level plus the error spread to it and compares that with the
// threshold, passing on the difference to the colour it became; an ordered
// dither (Bayer, blue noise: OrderedMatrix.h) compares each pixel with its
// cell's threshold, the cells spread evenly over the scale and centred on
// the threshold. In linear light the levels, the threshold and the cells are
// first turned from sRGB into light intensity, so the share of white pixels
// in a dithered area matches the light its grey gives off; a plain
// threshold splits the same greys either way. Serpentine diffusion runs the
// odd rows from right to left, spreading errors mirrored, which breaks up
// the diagonal worms a single direction leaves. Invert swaps black and white
// afterwards. Beside the result it keeps only the rows that sharpening and
// diffusion still reach.
class Quantizer {
  public:
    // The options' tone, threshold, sharpening, dithering (linear,
    // serpentine, Bayer size) and invert.
    Quantizer(int width, int height, const RenderOptions& options, Levels levels = {});

    // The next row: width opaque 0xFFRRGGBB pixels.
    void Add(const std::uint32_t* row);
    // The picture, once every row has been added.
    MonoImage Take();

  private:
    // The row in scratch_, in quantising's units (toned, sharpened or not,
    // and maybe linear), to black and white.
    void QuantiseScratch();
    void QuantiseOrdered(const std::vector<int>& levels, int y);
    void QuantiseDiffused(const std::vector<int>& levels, int y);
    // The row held back for sharpening, once the row below it is known.
    void EmitSharpened(std::size_t above, std::size_t row, std::size_t below);

    ToneCurve tone_;
    std::array<int, 256> levels_;  // each luminance toned, in those units
    std::array<int, 256> units_;   // each toned level in the units quantising works in
    int white_;
    int threshold_;  // in the same units
    Dither dither_;
    const DiffusionKernel* kernel_;
    const OrderedMatrix* matrix_;
    std::vector<int> cellThresholds_;  // by rank of the ordered matrix
    int sharpen_;
    bool serpentine_;
    bool invert_;
    int added_ = 0;    // rows added
    int emitted_ = 0;  // rows quantised
    // Toned rows kept for sharpening: row y in toned_[y % 3].
    std::array<std::vector<int>, 3> toned_;
    std::vector<int> scratch_;  // the row being quantised
    // Error spread to the rows below, scaled by the kernel's divisor: row
    // y + k in errors_[(y + k) % errors_.size()].
    std::vector<std::vector<int>> errors_;
    MonoImage out_;
};

// The unsharp mask of --sharpen N on the toned level v whose 3 x 3
// neighbourhood, weighted 1 2 1 / 2 4 2 / 1 2 1, sums to blur16 (16 times
// their blurred level): v + (N / 50) (v - blur), rounded half away from
// zero, clamped to 0..255. N = 100 doubles every local difference.
int Sharpened(int v, int blur16, int amount);

}  // namespace render
