/*
 * Turns rows of pixels into a one-bit image by comparing levels with thresholds. The constructor
 * does the costly work once, folding tone and the choice of units into tables, so that Add mostly
 * looks values up. Add passes a row to Quantise directly or through the sharpener, and Quantise
 * takes the diffused path when there is a kernel and the ordered one otherwise. Rows go in from
 * the top, and Take comes last and once.
 */
#include "render/Quantize.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "render/RgbImage.h"

namespace render {

namespace {

// Levels on the sRGB scale of luminance.
constexpr int kMaxLevel = 255;

}  // namespace

// white_, threshold_ and the tables must share one scale, sRGB levels or linear light, or the
// comparisons mean nothing. dither_ is declared before kernel_ and matrix_ because their
// initialisers read it.
Quantizer::Quantizer(int width, int height, const RenderOptions& options, Levels levels)
    : tone_(ToneCurveOf(options, levels)),
      white_(options.linear ? kMaxLight : kMaxLevel),
      threshold_(options.linear ? LightOf(options.Threshold()) : options.Threshold()),
      dither_(options.dither.value_or(Dither::None)),
      kernel_(DiffusionKernelOf(dither_)),
      matrix_(OrderedMatrix::Of(dither_, options.BayerSize())),
      serpentine_(options.serpentine),
      invert_(options.invert),
      scratch_(static_cast<std::size_t>(width)),
      out_(width, height) {
    for (std::size_t i = 0; i < units_.size(); ++i) {
        units_[i] = options.linear ? LightOf(static_cast<int>(i)) : static_cast<int>(i);
    }
    // Tone works on sRGB levels, so it is applied first and the result then converted; units_ must
    // be full by now.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i] = units_[tone_[i]];
    }
    if (matrix_ != nullptr) {
        // Cell thresholds spread evenly over the whole scale, (rank + 0.5) /
        // cells of it, moved by as much as the threshold is from mid grey,
        // so that at 128 the share of white cells of a flat area is its
        // level (in light: its light).
        const int middle = options.linear ? LightOf(RenderOptions::kDefaultThreshold)
                                          : RenderOptions::kDefaultThreshold;
        const long long cells = matrix_->Cells();
        cellThresholds_.resize(static_cast<std::size_t>(cells));
        for (long long rank = 0; rank < cells; ++rank) {
            // With 64 cells, sRGB levels and a threshold of 128, ranks 0, 1 and 63 get 2, 6 and
            // 254. A flat level of 128 is then at or above the 32 lowest cells, so half come out
            // white. A threshold of 140 raises all the cells by 12.
            cellThresholds_[static_cast<std::size_t>(rank)] =
                threshold_ + static_cast<int>((2 * rank + 1) * 128 * white_ / (cells * kMaxLevel)) -
                middle;
        }
    }
    if (kernel_ != nullptr) {
        errors_.emplace(width, height);
    }
    if (const int sharpen = std::clamp(options.sharpen.value_or(0), 0, RenderOptions::kMaxSharpen);
        sharpen > 0) {
        sharpening_.emplace(static_cast<std::size_t>(width), sharpen, units_);
    }
}

void Quantizer::Add(const std::uint32_t* row) {
    const std::size_t width = scratch_.size();
    if (!sharpening_) {
        for (std::size_t x = 0; x < width; ++x) {
            scratch_[x] = levels_[static_cast<std::size_t>(Luminance(row[x]))];
        }
        Quantise(scratch_);
        return;
    }
    // The sharpener takes toned levels, not quantising units; it was given units_ to convert them
    // afterwards.
    std::vector<int>& toned = sharpening_->Next();
    for (std::size_t x = 0; x < width; ++x) {
        toned[x] = tone_[static_cast<std::size_t>(Luminance(row[x]))];
    }
    sharpening_->Added([this](const std::vector<int>& sharpened) { Quantise(sharpened); });
}

MonoImage Quantizer::Take() {
    // Rows still held back must be quantised before out_ is moved away.
    if (sharpening_) {
        sharpening_->Finish([this](const std::vector<int>& sharpened) { Quantise(sharpened); });
    }
    return std::move(out_);
}

void Quantizer::Quantise(const std::vector<int>& levels) {
    const int y = emitted_++;
    if (y >= out_.height) {
        return;
    }
    if (kernel_ != nullptr) {
        QuantiseDiffused(levels, y);
    } else {
        QuantiseOrdered(levels, y);
    }
}

// Also serves the plain threshold, when there is no matrix. A level equal to its threshold is
// white: against 128, 127 is black and 128 white, before inverting.
void Quantizer::QuantiseOrdered(const std::vector<int>& levels, int y) {
    for (int x = 0; x < out_.width; ++x) {
        const int cell = matrix_ != nullptr
                             ? cellThresholds_[static_cast<std::size_t>(matrix_->Rank(x, y))]
                             : threshold_;
        out_.SetBlack(x, y, (levels[static_cast<std::size_t>(x)] < cell) != invert_);
    }
}

void Quantizer::QuantiseDiffused(const std::vector<int>& levels, int y) {
    const int width = out_.width;
    const int divisor = kernel_->divisor;
    const int threshold = threshold_ * divisor;
    const int white = white_ * divisor;
    const std::span<const Spread> spread = kernel_->spread;
    const bool leftwards = RunsLeftwards(serpentine_, y);
    const int step = leftwards ? -1 : 1;
    ErrorRows<int>& errors = *errors_;
    // The rows the spread reaches, from this one down.
    const ErrorRows<int>::Rows rows = errors.From(y);
    const int* here = rows[0];
    for (int i = 0; i < width; ++i) {
        const int x = leftwards ? width - 1 - i : i;
        // Errors are kept scaled by the divisor so they stay whole numbers.
        const int v = levels[static_cast<std::size_t>(x)] * divisor + here[x];
        const bool black = v < threshold;
        // Inverting touches just the stored bit. The error below is measured from the colour
        // before inverting, so an inverted picture has the same dots, swapped.
        out_.SetBlack(x, y, black != invert_);
        const int error = (v - (black ? 0 : white)) / divisor;
        for (const Spread& s : spread) {
            const int nx = x + s.dx * step;
            if (errors.Holds(nx, y + s.dy)) {
                rows[static_cast<std::size_t>(s.dy)][nx] += error * s.weight;
            }
        }
    }
    errors.Finish(y);
}

}  // namespace render
