// Dithering in linear light and along serpentine rows, and the coverage a
// mask is made of.
#include <gtest/gtest.h>

#include "render/Coverage.h"
#include "render/Render.h"

namespace {

using render::RenderOptions;
using render::RgbImage;

constexpr std::uint32_t kOpaque = 0xFF000000u;

RgbImage Grey(int width, int height, std::uint32_t level) {
    return RgbImage(width, height, kOpaque | level << 16 | level << 8 | level);
}

double WhiteShare(const render::MonoImage& picture) {
    const auto black = std::count(picture.black.begin(), picture.black.end(), std::uint8_t{1});
    return 1.0 - static_cast<double>(black) / static_cast<double>(picture.black.size());
}

RenderOptions Dithered(render::Dither dither, bool linear, bool serpentine, int width, int height) {
    RenderOptions options;
    options.size = render::PictureSize{width, height};
    options.dither = dither;
    options.linear = linear;
    options.serpentine = serpentine;
    return options;
}

// A flat grey gives off the light of its sRGB level decoded; dithered in
// linear light, that is the share of white dots. On the sRGB levels the
// share is the level itself, which looks too bright on a display.
TEST(LinearLight, WhiteDotsMatchTheLightOfTheGrey) {
    struct Row {
        std::uint32_t level;
        double light;  // of the sRGB level, 0..1
    };
    const Row rows[] = {{64, 0.0513}, {128, 0.2158}, {188, 0.5029}, {230, 0.7913}};
    // Atkinson deliberately loses a quarter of each error, so it keeps no
    // tone exactly either way.
    for (const render::Dither dither : {render::Dither::FloydSteinberg, render::Dither::Bayer}) {
        for (const Row& row : rows) {
            const RgbImage grey = Grey(64, 64, row.level);
            const render::ImageRows pixels(grey);
            const double linear =
                WhiteShare(render::Render(pixels, Dithered(dither, true, false, 64, 64)));
            const double levels =
                WhiteShare(render::Render(pixels, Dithered(dither, false, false, 64, 64)));
            EXPECT_NEAR(linear, row.light, 0.02) << row.level;
            EXPECT_NEAR(levels, row.level / 255.0, 0.02) << row.level;
        }
    }
    // Black and white stay as they are.
    for (const std::uint32_t level : {0u, 255u}) {
        const RgbImage flat = Grey(16, 8, level);
        const render::MonoImage out = render::Render(
            render::ImageRows(flat), Dithered(render::Dither::FloydSteinberg, true, true, 16, 8));
        EXPECT_EQ(WhiteShare(out), level / 255.0);
    }
}

TEST(Serpentine, OddRowsRunLeftwardsKeepingTheTone) {
    // A ramp from black to white across, the same on every row.
    RgbImage ramp(80, 40);
    for (int y = 0; y < ramp.height; ++y) {
        for (int x = 0; x < ramp.width; ++x) {
            const auto level = static_cast<std::uint32_t>(x * 255 / (ramp.width - 1));
            ramp.At(x, y) = kOpaque | level << 16 | level << 8 | level;
        }
    }
    const render::ImageRows pixels(ramp);
    for (const render::Dither dither : {render::Dither::FloydSteinberg, render::Dither::Atkinson}) {
        const render::MonoImage plain =
            render::Render(pixels, Dithered(dither, false, false, 80, 40));
        const render::MonoImage serpentine =
            render::Render(pixels, Dithered(dither, false, true, 80, 40));
        // The first row runs rightwards either way.
        for (int x = 0; x < 80; ++x) {
            EXPECT_EQ(serpentine.Black(x, 0), plain.Black(x, 0)) << x;
        }
        EXPECT_NE(serpentine, plain);
        // Errors are spread ahead of the way each row runs, never lost off
        // the wrong edge: each band of columns keeps the tone the plain
        // diffusion gives it, and the whole keeps the ramp's.
        auto white = [](const render::MonoImage& picture, int left, int right) {
            int count = 0;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = left; x < right; ++x) {
                    count += picture.Black(x, y) ? 0 : 1;
                }
            }
            return count / static_cast<double>(picture.height * (right - left));
        };
        for (int band = 0; band < 80; band += 16) {
            EXPECT_NEAR(white(serpentine, band, band + 16), white(plain, band, band + 16), 0.05)
                << "columns from " << band;
        }
        if (dither == render::Dither::FloydSteinberg) {
            EXPECT_NEAR(white(serpentine, 0, 80), 0.5, 0.02);
        }
    }
}

// Covered pixels are where the picture lands opaquely, placed as Render
// places it.
TEST(Coverage, FollowsTheOpacityAndThePlace) {
    // 4 x 2: the left half opaque, the right half clear; a pixel in between.
    RgbImage picture(4, 2, 0x00FFFFFFu);
    picture.At(0, 0) = picture.At(1, 0) = picture.At(0, 1) = picture.At(1, 1) = kOpaque;
    picture.At(2, 0) = 0x90000000u;  // more than half opaque
    picture.At(2, 1) = 0x70000000u;  // less than half
    const render::AlphaRows opacity(picture);

    RenderOptions unplaced;  // the window's geometry: top-left, unscaled
    const render::MonoImage top = render::Coverage(opacity, unplaced);
    ASSERT_EQ(top.width, 96);
    EXPECT_TRUE(top.Black(0, 0) && top.Black(2, 0));
    EXPECT_FALSE(top.Black(2, 1) || top.Black(3, 0) || top.Black(4, 0) || top.Black(0, 2));

    RenderOptions stretched;
    stretched.size = render::PictureSize{8, 4};
    stretched.scaling = render::Scaling{render::Placement::Stretch, render::Resampling::Nearest};
    stretched.dither = render::Dither::Bayer;  // quantising options do not count
    stretched.invert = true;
    const render::MonoImage wide = render::Coverage(opacity, stretched);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(wide.Black(x, y), x < 4 || (x < 6 && y < 2)) << x << "," << y;
        }
    }

    // An opaque picture fitted: covered exactly where it lands.
    RenderOptions fitted;
    fitted.size = render::PictureSize{20, 20};
    fitted.scaling = render::Scaling{render::Placement::Fit};
    const render::MonoImage band = render::Coverage(render::OpaqueRows(10, 5), fitted);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(band.Black(0, y), y >= 5 && y < 15) << y;
    }
}

}  // namespace
