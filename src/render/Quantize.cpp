#include "render/Quantize.h"

#include <algorithm>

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

}  // namespace

Quantizer::Quantizer(int width, int height, const RenderOptions& options)
    : tone_(ToneCurveOf(options)),
      threshold_(options.Threshold()),
      dither_(options.dither.value_or(Dither::None)),
      invert_(options.invert),
      errors_(IsDiffusion(dither_) ? kErrorRows : 0,
              std::vector<int>(static_cast<std::size_t>(width), 0)),
      out_(width, height) {}

int Quantizer::Level(std::uint32_t pixel) const {
    return tone_[static_cast<std::size_t>(Luminance(pixel))];
}

void Quantizer::Add(const std::uint32_t* row) {
    const int width = out_.width;
    const int y = y_++;
    if (!IsDiffusion(dither_)) {
        for (int x = 0; x < width; ++x) {
            int cell = threshold_;
            if (dither_ == Dither::Bayer) {
                // Cell thresholds spread evenly over one full step of 256
                // around the threshold: (index + 0.5) / 64 - 0.5 of 256.
                cell += (kBayer[y % 8][x % 8] * 2 + 1) * 2 - 128;
            }
            out_.SetBlack(x, y, (Level(row[x]) < cell) != invert_);
        }
        return;
    }
    const bool floyd = dither_ == Dither::FloydSteinberg;
    const std::vector<Spread>& spread = floyd ? kFloydSteinberg : kAtkinson;
    const int divisor = floyd ? kFloydSteinbergDivisor : kAtkinsonDivisor;
    std::vector<int>& here = errors_[static_cast<std::size_t>(y) % kErrorRows];
    for (int x = 0; x < width; ++x) {
        // Errors are kept scaled by the divisor so they stay whole numbers.
        const int v = Level(row[x]) * divisor + here[static_cast<std::size_t>(x)];
        const bool black = v < threshold_ * divisor;
        out_.SetBlack(x, y, black != invert_);
        const int error = (v - (black ? 0 : 255 * divisor)) / divisor;
        for (const Spread& s : spread) {
            const int nx = x + s.dx;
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
