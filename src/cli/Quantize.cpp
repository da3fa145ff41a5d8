/*
 * Reduces a colour image to black and white. Every pixel is first turned into a luminance, which
 * is then compared with the threshold directly, with a threshold varied by position, or after
 * adding errors carried over from earlier pixels. Inversion comes last, so it gives the exact
 * complement of the normal result.
 */
#include "cli/Quantize.h"

#include <algorithm>
#include <vector>

namespace cli {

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

// The classic 8 x 8 Bayer index matrix (0..63).
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

std::size_t Index(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

// Visits pixels row by row from the left, and each decision changes the values of pixels still to
// come. The spread tables may therefore only point right or down, and the order of the loops must
// match them.
void Diffuse(const std::vector<int>& luminance, int threshold, const std::vector<Spread>& spread,
             int divisor, MonoImage& out) {
    const int width = out.width;
    const int height = out.height;
    // Errors are kept scaled by the divisor so they stay whole numbers.
    std::vector<int> value(luminance.size());
    std::transform(luminance.begin(), luminance.end(), value.begin(),
                   [divisor](int v) { return v * divisor; });
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = value[Index(width, x, y)];
            const bool black = v < threshold * divisor;
            out.SetBlack(x, y, black);
            // The error is brought back to plain luminance units, because multiplying by a weight
            // below gives a share already scaled by the divisor. With Floyd-Steinberg and
            // threshold 128, luminance 100 is 1600, below 2048, so black; the error is 100 and the
            // right neighbour gains 700, or 43.75 levels.
            const int error = (v - (black ? 0 : 255 * divisor)) / divisor;
            for (const Spread& s : spread) {
                const int nx = x + s.dx;
                const int ny = y + s.dy;
                // Shares falling outside the picture are dropped. The row needs no lower test
                // because no dy is negative.
                if (nx >= 0 && nx < width && ny < height) {
                    value[Index(width, nx, ny)] += error * s.weight;
                }
            }
        }
    }
}

}  // namespace

MonoImage Quantize(const RgbImage& image, int threshold, Dither dither, bool invert) {
    const int width = image.width;
    const int height = image.height;
    std::vector<int> luminance(image.argb.size());
    std::transform(image.argb.begin(), image.argb.end(), luminance.begin(), Luminance);
    MonoImage out(width, height);
    switch (dither) {
        case Dither::None:
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // A luminance equal to the threshold becomes white.
                    out.SetBlack(x, y, luminance[Index(width, x, y)] < threshold);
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
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Cell thresholds spread evenly over one full step of 256
                    // around the threshold: (index + 0.5) / 64 - 0.5 of 256.
                    const int offset = (kBayer[y % 8][x % 8] * 2 + 1) * 2 - 128;
                    const int cell = threshold + offset;
                    out.SetBlack(x, y, luminance[Index(width, x, y)] < cell);
                }
            }
            break;
    }
    if (invert) {
        // Flipping the finished pixels leaves the dithering pattern itself unchanged; inverting
        // the luminance first could round and break ties differently.
        for (std::uint8_t& black : out.black) {
            black = black != 0 ? 0 : 1;
        }
    }
    return out;
}

}  // namespace cli
