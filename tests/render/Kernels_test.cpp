// The dithers' own data: each error-diffusion kernel's weights as
// published, the ordered matrices (Bayer's sizes and the blue-noise mask),
// and that every dither keeps the tone of flat greys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

#include "blue_noise/VoidAndCluster.h"
#include "render/BlueNoiseMask.h"
#include "render/Diffusion.h"
#include "render/OptionNames.h"
#include "render/OrderedMatrix.h"
#include "render/Render.h"
#include "render/VuxArguments.h"

namespace {

using render::Dither;

// A kernel as its authors draw it: the rows from the current one down, two
// columns either side of the current pixel (marked X, which takes nothing).
struct KernelRow {
    Dither dither;
    int divisor;
    int weights[3][5];
};

constexpr int X = 0;
const KernelRow kPublished[] = {
    {Dither::FloydSteinberg, 16, {{0, 0, X, 7, 0}, {0, 3, 5, 1, 0}, {0, 0, 0, 0, 0}}},
    {Dither::Atkinson, 8, {{0, 0, X, 1, 1}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}}},
    {Dither::JarvisJudiceNinke, 48, {{0, 0, X, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}},
    {Dither::Stucki, 42, {{0, 0, X, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}},
    {Dither::Burkes, 32, {{0, 0, X, 8, 4}, {2, 4, 8, 4, 2}, {0, 0, 0, 0, 0}}},
    {Dither::Sierra, 32, {{0, 0, X, 5, 3}, {2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}}},
    {Dither::SierraTwoRow, 16, {{0, 0, X, 4, 3}, {1, 2, 3, 2, 1}, {0, 0, 0, 0, 0}}},
    {Dither::SierraLite, 4, {{0, 0, X, 2, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 0, 0}}},
};

TEST(DiffusionKernels, EachHasItsPublishedWeightsAndPassesOnTheWholeError) {
    for (const KernelRow& row : kPublished) {
        const std::string name(render::kDitherNames.Name(row.dither));
        const render::DiffusionKernel* kernel = render::DiffusionKernelOf(row.dither);
        ASSERT_NE(kernel, nullptr) << name;
        EXPECT_EQ(kernel->divisor, row.divisor) << name;
        int grid[3][5] = {};
        for (const render::Spread& s : kernel->spread) {
            ASSERT_TRUE(s.dy >= 0 && s.dy <= render::kMaxDiffusionRows && s.dx >= -2 && s.dx <= 2 &&
                        (s.dy > 0 || s.dx > 0))
                << name << ": spreads to a visited pixel";
            grid[s.dy][s.dx + 2] += s.weight;
        }
        int total = 0;
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 5; ++dx) {
                EXPECT_EQ(grid[dy][dx], row.weights[dy][dx])
                    << name << " at " << dx - 2 << "," << dy;
                total += grid[dy][dx];
            }
        }
        // Atkinson passes on six eighths on purpose; the others all of it.
        EXPECT_EQ(total, row.dither == Dither::Atkinson ? 6 : row.divisor) << name;
    }
    for (const Dither ordered : {Dither::None, Dither::Bayer, Dither::BlueNoise}) {
        EXPECT_EQ(render::DiffusionKernelOf(ordered), nullptr);
    }
}

TEST(OrderedMatrices, BayerDoublesFromTwoByTwoToTheClassicEightByEight) {
    const render::OrderedMatrix two = render::OrderedMatrix::Bayer(2);
    EXPECT_EQ((std::vector<int>{two.Rank(0, 0), two.Rank(1, 0), two.Rank(0, 1), two.Rank(1, 1)}),
              (std::vector<int>{0, 2, 3, 1}));
    const int classic[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
    };
    const render::OrderedMatrix eight = render::OrderedMatrix::Bayer(8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(eight.Rank(x, y), classic[y][x]) << x << "," << y;
            EXPECT_EQ(eight.Rank(x + 8, y + 16), classic[y][x]) << "tiled";
        }
    }
    const render::OrderedMatrix four = render::OrderedMatrix::Bayer(4);
    EXPECT_EQ(four.Rank(3, 3), 5);
    EXPECT_EQ(render::OrderedMatrix::Of(Dither::Bayer, 4)->Size(), 4);
    EXPECT_EQ(render::OrderedMatrix::Of(Dither::BlueNoise, 8)->Size(), render::kBlueNoiseSize);
    EXPECT_EQ(render::OrderedMatrix::Of(Dither::Atkinson, 8), nullptr);
}

// The power of the mask's spectrum at each frequency, the mean taken away.
std::vector<double> PowerSpectrum(const std::vector<double>& mask, int size) {
    using Complex = std::complex<double>;
    const double pi = std::acos(-1.0);
    std::vector<Complex> rows(mask.size());
    std::vector<Complex> both(mask.size());
    const auto at = [size](int x, int y) { return static_cast<std::size_t>(y * size + x); };
    for (int y = 0; y < size; ++y) {
        for (int u = 0; u < size; ++u) {
            Complex sum;
            for (int x = 0; x < size; ++x) {
                sum += mask[at(x, y)] * std::polar(1.0, -2 * pi * u * x / size);
            }
            rows[at(u, y)] = sum;
        }
    }
    for (int u = 0; u < size; ++u) {
        for (int v = 0; v < size; ++v) {
            Complex sum;
            for (int y = 0; y < size; ++y) {
                sum += rows[at(u, y)] * std::polar(1.0, -2 * pi * v * y / size);
            }
            both[at(u, v)] = sum;
        }
    }
    std::vector<double> power(mask.size());
    for (std::size_t i = 0; i < power.size(); ++i) {
        power[i] = std::norm(both[i]);
    }
    return power;
}

TEST(BlueNoiseMask, UsesEveryThresholdOnceWithLittleEnergyAtLowFrequencies) {
    const int size = render::kBlueNoiseSize;
    std::vector<int> ranks(render::kBlueNoiseRanks.begin(), render::kBlueNoiseRanks.end());
    std::vector<int> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(sorted.size());
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(sorted, every) << "each threshold once";

    // At every level a dither lights the cells whose rank its grey reaches;
    // those of a quarter, a half and three quarters are each spread with
    // little low-frequency energy: within a quarter of the radius of the
    // spectrum lies a sixteenth of white noise's power, and here far less.
    for (const double share : {0.25, 0.5, 0.75}) {
        std::vector<double> lit(ranks.size());
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            lit[i] = ranks[i] < share * static_cast<double>(ranks.size()) ? 1.0 - share : -share;
        }
        const std::vector<double> power = PowerSpectrum(lit, size);
        double low = 0;
        double total = 0;
        for (int v = 0; v < size; ++v) {
            for (int u = 0; u < size; ++u) {
                const int fu = std::min(u, size - u);
                const int fv = std::min(v, size - v);
                const double p = power[static_cast<std::size_t>(v * size + u)];
                total += p;
                if (fu * fu + fv * fv <= (size / 8) * (size / 8)) {
                    low += p;
                }
            }
        }
        EXPECT_LT(low / total, 0.005) << "share " << share;
    }
}

TEST(BlueNoiseMask, IsWhatItsGeneratorWrites) {
    const std::vector<int> generated = tools::VoidAndCluster({});
    EXPECT_TRUE(std::equal(generated.begin(), generated.end(), render::kBlueNoiseRanks.begin(),
                           render::kBlueNoiseRanks.end()))
        << "run tools/blue_noise/make_blue_noise > src/render/BlueNoiseMask.cpp";
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

double WhiteShare(const render::MonoImage& picture) {
    const auto black = std::count(picture.black.begin(), picture.black.end(), std::uint8_t{1});
    return 1.0 - static_cast<double>(black) / static_cast<double>(picture.black.size());
}

// Every dither keeps the tone of a flat grey: the share of white dots is
// the grey's level on the sRGB scale, or in linear light its light, and
// serpentine rows keep it too. Atkinson loses a quarter of each error on
// purpose and is left out.
TEST(Dithers, EveryOneKeepsTheToneOfFlatGreys) {
    struct Grey {
        std::uint32_t level;
        double light;
    };
    const Grey greys[] = {{40, 0.0213}, {96, 0.1170}, {128, 0.2158}, {200, 0.5776}, {236, 0.8388}};
    std::vector<render::RenderOptions> dithers;
    for (const Dither dither :
         {Dither::FloydSteinberg, Dither::JarvisJudiceNinke, Dither::Stucki, Dither::Burkes,
          Dither::Sierra, Dither::SierraTwoRow, Dither::SierraLite}) {
        for (const bool serpentine : {false, true}) {
            render::RenderOptions o;
            o.dither = dither;
            o.serpentine = serpentine;
            dithers.push_back(o);
        }
    }
    for (const int size : render::kBayerSizes) {
        render::RenderOptions o;
        o.dither = Dither::Bayer;
        o.bayerSize = size;
        dithers.push_back(o);
    }
    render::RenderOptions blue;
    blue.dither = Dither::BlueNoise;
    dithers.push_back(blue);
    for (render::RenderOptions options : dithers) {
        options.size = render::PictureSize{128, 128};
        // A 2 x 2 matrix has only five levels to give.
        const double slack = options.bayerSize == 2 ? 0.13 : options.bayerSize == 4 ? 0.035 : 0.02;
        for (const Grey& grey : greys) {
            const render::RgbImage flat(128, 128, kOpaque | grey.level * 0x010101u);
            const render::ImageRows pixels(flat);
            for (const bool linear : {false, true}) {
                options.linear = linear;
                EXPECT_NEAR(WhiteShare(render::Render(pixels, options)),
                            linear ? grey.light : grey.level / 255.0, slack)
                    << render::VuxArgumentText(options) << " on " << grey.level;
            }
        }
    }
}

}  // namespace
