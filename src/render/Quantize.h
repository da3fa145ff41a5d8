// Quantising, the second stage of the options' pipeline: the target's pixels
// turned into black and white, a row at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "render/Diffusion.h"
#include "render/MonoImage.h"
#include "render/OrderedMatrix.h"
#include "render/RenderOptions.h"
#include "render/SharpeningRows.h"
#include "render/Tone.h"

namespace render {

// The black and white pixels of an opaque image given row by row from the
// top. Each pixel's luminance first goes through the tone curve (Tone.h,
// with the levels auto levels found), then, when asked, an unsharp mask
// over its 3 x 3 neighbours (SharpeningRows.h); a pixel is black when the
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
    // A row in quantising's units (toned, sharpened or not, and maybe
    // linear) to black and white.
    void Quantise(const std::vector<int>& levels);
    void QuantiseOrdered(const std::vector<int>& levels, int y);
    void QuantiseDiffused(const std::vector<int>& levels, int y);

    ToneCurve tone_;
    std::array<int, 256> levels_;  // each luminance toned, in those units
    std::array<int, 256> units_;   // each toned level in the units quantising works in
    int white_;
    int threshold_;  // in the same units
    Dither dither_;
    const DiffusionKernel* kernel_;
    const OrderedMatrix* matrix_;
    std::vector<int> cellThresholds_;  // by rank of the ordered matrix
    bool serpentine_;
    bool invert_;
    int emitted_ = 0;  // rows quantised
    // Toned rows held back for sharpening, when it is asked for.
    std::optional<SharpeningRows<int>> sharpening_;
    std::vector<int> scratch_;  // the row being quantised, when not sharpening
    // Error spread to the rows below, for an error-diffusion dither.
    std::optional<ErrorRows<int>> errors_;
    MonoImage out_;
};

}  // namespace render
