#include "cli/Quantize.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

constexpr int kWidth = screen::kWidth;
constexpr int kHeight = screen::kHeight;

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

// The classic 8 x 8 Bayer index matrix (0..63).
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

void Diffuse(const std::vector<int>& luminance, int threshold, const std::vector<Spread>& spread,
             int divisor, screen::ScreenBytes& out) {
    // Errors are kept scaled by the divisor so they stay whole numbers.
    std::vector<int> value(luminance.size());
    std::transform(luminance.begin(), luminance.end(), value.begin(),
                   [divisor](int v) { return v * divisor; });
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int v = value[static_cast<std::size_t>(y * kWidth + x)];
            const bool black = v < threshold * divisor;
            screen::SetBlack(out, x, y, black);
            const int error = (v - (black ? 0 : 255 * divisor)) / divisor;
            for (const Spread& s : spread) {
                const int nx = x + s.dx;
                const int ny = y + s.dy;
                if (nx >= 0 && nx < kWidth && ny < kHeight) {
                    value[static_cast<std::size_t>(ny * kWidth + nx)] += error * s.weight;
                }
            }
        }
    }
}

}  // namespace

screen::ScreenBytes Quantize(const RgbImage& image, int threshold, Dither dither, bool invert) {
    std::vector<int> luminance(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            luminance[static_cast<std::size_t>(y * kWidth + x)] = Luminance(image.At(x, y));
        }
    }
    screen::ScreenBytes out{};
    switch (dither) {
        case Dither::None:
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    screen::SetBlack(
                        out, x, y, luminance[static_cast<std::size_t>(y * kWidth + x)] < threshold);
                }
            }
            break;
        case Dither::FloydSteinberg:
            Diffuse(luminance, threshold, kFloydSteinberg, kFloydSteinbergDivisor, out);
            break;
        case Dither::Atkinson:
            Diffuse(luminance, threshold, kAtkinson, kAtkinsonDivisor, out);
            break;
        case Dither::Bayer:
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // Cell thresholds spread evenly over one full step of 256
                    // around the threshold: (index + 0.5) / 64 - 0.5 of 256.
                    const int offset = (kBayer[y % 8][x % 8] * 2 + 1) * 2 - 128;
                    const int cell = threshold + offset;
                    screen::SetBlack(out, x, y,
                                     luminance[static_cast<std::size_t>(y * kWidth + x)] < cell);
                }
            }
            break;
    }
    if (invert) {
        for (std::uint8_t& byte : out) {
            byte = static_cast<std::uint8_t>(~byte);
        }
    }
    return out;
}

}  // namespace cli
