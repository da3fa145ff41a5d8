#include "render/Quantize.h"

#include <algorithm>
#include <cmath>

#include "render/RgbImage.h"

namespace render {

namespace {

struct Spread {
    int dx;
    int dy;
    int weight;
};

// Spreads the error over the neighbours not yet visited; weights over divisor.
// Atkinson's six eighths deliberately lose a quarter of the error.
const std::vector<Spread> kFloydSteinberg = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr int kFloydSteinbergDivisor = 16;
const std::vector<Spread> kAtkinson = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1},
                                       {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};
constexpr int kAtkinsonDivisor = 8;
// Rows kept for errors: the current one and the two below it that Atkinson reaches.
constexpr std::size_t kErrorRows = 3;

// The classic 8 x 8 Bayer index matrix (0..63).
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

bool IsDiffusion(Dither dither) {
    return dither == Dither::FloydSteinberg || dither == Dither::Atkinson;
}

// Levels on the sRGB scale of luminance.
constexpr int kMaxLevel = 255;
// Light intensity is kept in finer steps: the darkest greys differ by a
// small fraction of one sRGB step once turned into light.
constexpr int kMaxLight = 65535;

// The light intensity of an sRGB level, 0..kMaxLight, by the sRGB transfer
// curve. It rises with every level, so a threshold splits levels and their
// light alike.
int LightOf(int level) {
    const double c = level / static_cast<double>(kMaxLevel);
    const double light = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    return static_cast<int>(std::lround(light * kMaxLight));
}

}  // namespace

Quantizer::Quantizer(int width, int height, const RenderOptions& options)
    : white_(options.linear ? kMaxLight : kMaxLevel),
      threshold_(options.linear ? LightOf(options.Threshold()) : options.Threshold()),
      middle_(options.linear ? LightOf(RenderOptions::kDefaultThreshold)
                             : RenderOptions::kDefaultThreshold),
      dither_(options.dither.value_or(Dither::None)),
      serpentine_(options.serpentine),
      invert_(options.invert),
      errors_(IsDiffusion(dither_) ? kErrorRows : 0,
              std::vector<int>(static_cast<std::size_t>(width), 0)),
      out_(width, height) {
    const ToneCurve tone = ToneCurveOf(options);
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i] = options.linear ? LightOf(tone[i]) : tone[i];
    }
}

int Quantizer::Level(std::uint32_t pixel) const {
    return levels_[static_cast<std::size_t>(Luminance(pixel))];
}

void Quantizer::Add(const std::uint32_t* row) {
    const int y = y_++;
    if (IsDiffusion(dither_)) {
        AddDiffused(row, y);
    } else {
        AddOrdered(row, y);
    }
}

void Quantizer::AddOrdered(const std::uint32_t* row, int y) {
    for (int x = 0; x < out_.width; ++x) {
        int cell = threshold_;
        if (dither_ == Dither::Bayer) {
            // Cell thresholds spread evenly over the whole scale, (index +
            // 0.5) / 64 of it, moved by as much as the threshold is from
            // mid grey, so that at 128 the share of white cells of a flat
            // area is its level (in light: its light).
            cell += (kBayer[y % 8][x % 8] * 2 + 1) * 2 * white_ / kMaxLevel - middle_;
        }
        out_.SetBlack(x, y, (Level(row[x]) < cell) != invert_);
    }
}

void Quantizer::AddDiffused(const std::uint32_t* row, int y) {
    const int width = out_.width;
    const bool floyd = dither_ == Dither::FloydSteinberg;
    const std::vector<Spread>& spread = floyd ? kFloydSteinberg : kAtkinson;
    const int divisor = floyd ? kFloydSteinbergDivisor : kAtkinsonDivisor;
    // Serpentine rows of odd number run leftwards and spread mirrored.
    const bool leftwards = serpentine_ && y % 2 == 1;
    const int step = leftwards ? -1 : 1;
    std::vector<int>& here = errors_[static_cast<std::size_t>(y) % kErrorRows];
    for (int i = 0; i < width; ++i) {
        const int x = leftwards ? width - 1 - i : i;
        // Errors are kept scaled by the divisor so they stay whole numbers.
        const int v = Level(row[x]) * divisor + here[static_cast<std::size_t>(x)];
        const bool black = v < threshold_ * divisor;
        out_.SetBlack(x, y, black != invert_);
        const int error = (v - (black ? 0 : white_ * divisor)) / divisor;
        for (const Spread& s : spread) {
            const int nx = x + s.dx * step;
            if (nx >= 0 && nx < width && y + s.dy < out_.height) {
                errors_[static_cast<std::size_t>(y + s.dy) % kErrorRows]
                       [static_cast<std::size_t>(nx)] += error * s.weight;
            }
        }
    }
    // This row's slot holds the errors of row y + 3 next.
    std::fill(here.begin(), here.end(), 0);
}

}  // namespace render
