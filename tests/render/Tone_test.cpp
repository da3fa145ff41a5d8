// Brightness, contrast, gamma and auto levels on single luminances, and the
// unsharp mask of --sharpen, each worked out by hand from their formulas;
// then both on whole pictures.
#include <gtest/gtest.h>

#include "render/AutoLevels.h"
#include "render/Quantize.h"
#include "render/Render.h"
#include "render/Shape.h"
#include "render/Tone.h"

namespace {

using render::RenderOptions;

// An argument of {} leaves its option unset, so the rows can tell an option that was not given
// from one given as 0.
RenderOptions Tone(std::optional<int> brightness, std::optional<int> contrast,
                   std::optional<double> gamma) {
    RenderOptions options;
    options.brightness = brightness;
    options.contrast = contrast;
    options.gamma = gamma;
    return options;
}

// Each row builds a whole curve and reads the one entry at its level. The last two rows fix the
// order of the steps: 100 with brightness 20 and contrast 50 gives 151, then 198, while contrast
// first would give 45, then 96.
TEST(ToneCurve, EachOptionOnLuminancesWorkedOutByHand) {
    struct Row {
        const char* name;
        RenderOptions options;
        int level;
        int expected;
    };
    // Brightness is a percentage of 255, so 20 adds 51. Contrast turns about 127.5, which lies
    // between two levels: 100 becomes 127.5 - 3 x 27.5 = 45, and at contrast 100 level 127 falls
    // to 0 while 128 rises to 255. Gamma 2 of 64 is 255 x sqrt(64 / 255) = 127.75, rounded to 128.
    const std::vector<Row> rows = {
        {"none keeps black", {}, 0, 0},
        {"none keeps mid grey", {}, 128, 128},
        {"none keeps white", {}, 255, 255},
        {"zero brightness keeps", Tone(0, {}, {}), 77, 77},
        {"brightness 20 adds 51", Tone(20, {}, {}), 100, 151},
        {"brightness stops at white", Tone(20, {}, {}), 250, 255},
        {"brightness -100 is black", Tone(-100, {}, {}), 255, 0},
        {"brightness 50 of black is 127.5, halves up", Tone(50, {}, {}), 0, 128},
        {"contrast 50 is a slope of 3 below the middle", Tone({}, 50, {}), 100, 45},
        {"contrast 50 is a slope of 3 above the middle", Tone({}, 50, {}), 140, 165},
        {"contrast 50 stops at white", Tone({}, 50, {}), 200, 255},
        {"contrast -50 is a slope of a third", Tone({}, -50, {}), 60, 105},
        {"contrast -50 of white", Tone({}, -50, {}), 255, 170},
        {"contrast 100 just below the middle", Tone({}, 100, {}), 127, 0},
        {"contrast 100 just above the middle", Tone({}, 100, {}), 128, 255},
        {"contrast -100 is flat mid grey", Tone({}, -100, {}), 3, 128},
        {"gamma 1 keeps", Tone({}, {}, 1.0), 200, 200},
        {"gamma 2 is a square root: 127.75", Tone({}, {}, 2.0), 64, 128},
        {"gamma 2 is a square root: 126.75", Tone({}, {}, 2.0), 63, 127},
        {"gamma 0.5 is a square: 156.86", Tone({}, {}, 0.5), 200, 157},
        {"gamma keeps black", Tone({}, {}, 10.0), 0, 0},
        {"gamma keeps white", Tone({}, {}, 0.1), 255, 255},
        {"brightness before contrast: 151, then 198", Tone(20, 50, {}), 100, 198},
        {"contrast before gamma: 45, then 107.12", Tone({}, 50, 2.0), 100, 107},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(render::ToneCurveOf(row.options)[static_cast<std::size_t>(row.level)],
                  row.expected)
            << row.name;
    }
}

TEST(ToneCurve, AutoLevelsStretchFirstAndOnlyWhenAsked) {
    RenderOptions levels;
    levels.autoLevels = true;
    RenderOptions levelsAndBrightness = levels;
    levelsAndBrightness.brightness = 20;
    // The span is 50 levels, so 110 stretches to 255 x 10 / 50 = 51 and brightness 20 then makes
    // it 102. Brightness first would lift 110 to 161, past the white level, and give 255.
    const render::Levels washed{100, 150};
    struct Row {
        const char* name;
        RenderOptions options;
        render::Levels levels;
        int level;
        int expected;
    };
    // The last row holds the case where the span is zero: a stretch would divide by it, so the
    // curve must leave the levels as they are.
    const std::vector<Row> rows = {
        {"the black level becomes black", levels, washed, 100, 0},
        {"below it stays black", levels, washed, 60, 0},
        {"the white level becomes white", levels, washed, 150, 255},
        {"in between: 255 x 25 / 50 = 127.5, halves up", levels, washed, 125, 128},
        {"then brightness: 51 + 51", levelsAndBrightness, washed, 110, 102},
        {"levels without the option do nothing", Tone({}, {}, {}), washed, 125, 125},
        {"equal levels do nothing", levels, {90, 90}, 120, 120},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(render::ToneCurveOf(row.options, row.levels)[static_cast<std::size_t>(row.level)],
                  row.expected)
            << row.name;
    }
}

// The count runs inwards from each end until it reaches a hundredth of the pixels. An empty
// histogram must answer the full range, which stretches nothing.
TEST(AutoLevels, TheFirstAndLastHundredthOfTheHistogram) {
    std::array<long long, 256> histogram{};
    EXPECT_EQ(render::LevelsOfHistogram(histogram), (render::Levels{0, 255})) << "no pixel";
    // 1,000 pixels: 9 at 10, 2 at 20, the rest at 100 and 200, 10 at 250.
    histogram[10] = 9;
    // A hundredth of 1,000 pixels is 10. From the dark end the 9 at level 10 fall one short, and
    // these 2 bring the sum to 11, so the black level is 20 and not 10.
    histogram[20] = 2;
    histogram[100] = 500;
    histogram[200] = 479;
    histogram[250] = 10;
    EXPECT_EQ(render::LevelsOfHistogram(histogram), (render::Levels{20, 250}))
        << "11 pixels reach 1% at 20; the 10 at 250 are 1% exactly";
    // With a single level in use both counts stop at the same place. The equal levels that result
    // are the pair the tone curve ignores, so a flat picture keeps its grey.
    histogram = {};
    histogram[77] = 5;
    EXPECT_EQ(render::LevelsOfHistogram(histogram), (render::Levels{77, 77})) << "a flat picture";
}

// The blurred value comes in sixteenths, so that its fraction survives until the one rounding at
// the end: 1612 stands for 100.75. An amount of 50 adds the difference from the blur once, 100
// adds it twice.
TEST(Sharpen, TheUnsharpMaskWorkedOutByHand) {
    struct Row {
        int v;
        int blur16;
        int amount;
        int expected;
    };
    // The blurs of the pale line are what weights 1, 2, 1 give across a column of 140 on 160: (160
    // + 280 + 160) / 4 = 150, or 2400 sixteenths, on the line and (160 + 320 + 140) / 4 = 155, or
    // 2480, beside it.
    const Row rows[] = {
        {100, 1600, 100, 100},  // flat: nothing changes
        {200, 2400, 50, 250},   // 200 + 1 x (200 - 150)
        {200, 2400, 100, 255},  // 200 + 2 x 50, kept at white
        {140, 2400, 100, 120},  // a pale line on 160: 140 - 2 x 10
        {160, 2480, 100, 170},  // beside it: 160 + 2 x 5
        {100, 1612, 50, 99},    // 100 - 0.75, rounded
        {100, 1608, 50, 99},    // 100 - 0.5, halves away from zero
        {100, 1592, 50, 101},   // 100 + 0.5, the same
        {30, 2000, 100, 0},     // kept at black
        {90, 1000, 0, 90},      // 0 leaves it
    };
    for (const Row& row : rows) {
        EXPECT_EQ(render::Sharpened(row.v, row.blur16, row.amount), row.expected)
            << row.v << " " << row.blur16 << " " << row.amount;
    }
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Grey(std::uint32_t level) {
    // The product repeats the level in all three colour bytes, 160 (0xA0) becoming 0xA0A0A0. The
    // level must not exceed 255, or it would carry into the next channel.
    return kOpaque | level * 0x010101u;
}

// The heights cover a row with no neighbour above or below, rows with only one, and rows with
// both. The line has to come out the same on each of them.
TEST(Sharpen, BringsOutAFaintLineOnEveryRowEdgesIncluded) {
    // A column at 140 on 160: above the threshold, so white without
    // sharpening; 120 with --sharpen 100, as worked out above.
    for (const int height : {1, 2, 5}) {
        render::RgbImage picture(7, height, Grey(160));
        for (int y = 0; y < height; ++y) {
            picture.At(3, y) = Grey(140);
        }
        RenderOptions options;
        options.size = render::PictureSize{7, height};
        const render::ImageRows pixels(picture);
        EXPECT_EQ(render::AsciiRows(render::Render(pixels, options))[0], ".......");
        options.sharpen = 100;
        // The line drops from 140 to 120, under the threshold of 128, and turns black. The columns
        // beside it rise to 170 and stay white, so only column 3 may change.
        const render::MonoImage sharpened = render::Render(pixels, options);
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(render::AsciiRows(sharpened)[static_cast<std::size_t>(y)], "...#...")
                << "row " << y << " of " << height;
        }
        // Shaping and quantizing as two calls must give the same picture as Render does in one,
        // sharpening included.
        EXPECT_EQ(render::Quantize(render::Shape(pixels, options), options), sharpened);
    }
}

TEST(AutoLevels, AWashedOutPictureKeepsItsShapesWhereverItIsPlaced) {
    // A ramp from 110 to 150 across 60 columns: thresholded at 128 it is
    // half black; dithered without levels it is all mid grey, with them a
    // ramp from black to white.
    render::RgbImage ramp(60, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Integer division puts columns 0 and 1 both at 110, and column 59 at exactly 150.
            ramp.At(x, y) = Grey(static_cast<std::uint32_t>(110 + x * 40 / 59));
        }
    }
    const render::ImageRows pixels(ramp);
    RenderOptions options;
    options.size = render::PictureSize{60, 30};
    options.dither = render::Dither::FloydSteinberg;
    options.autoLevels = true;
    // A hundredth of the 1,800 pixels is 18. The two columns at 110 hold 60 pixels and the one at
    // 150 holds 30, so the levels are the very ends of the ramp.
    EXPECT_EQ(render::AutoLevelsOf(pixels, options), (render::Levels{110, 150}));
    const render::MonoImage out = render::Render(pixels, options);
    const auto column = [&](int x) {
        int white = 0;
        for (int y = 0; y < 30; ++y) {
            white += out.Black(x, y) ? 0 : 1;
        }
        return white;
    };
    // Both columns start at the black level, so at most one of their 60 pixels may be white. At
    // the other end column 58 is 149, just short of white after the stretch, which is why one
    // black pixel is allowed there.
    EXPECT_LE(column(0) + column(1), 1) << "the darkest end is black";
    EXPECT_GE(column(58) + column(59), 59) << "the lightest end is white";

    // The levels come from the crop at the picture's size, whatever its place.
    options.crop = render::CropRect{30, 0, 30, 30};
    // The crop starts at column 30, whose level is 110 + 1200 / 59 = 130.
    EXPECT_EQ(render::AutoLevelsOf(pixels, options), (render::Levels{130, 150}));
    options.scaling = render::Scaling{render::Placement::Fit};
    options.offset = render::Offset{-5, 3};
    // One staged object serves all three renders while the options change under it. Each result
    // must equal a fresh Render, so nothing it may keep from an earlier call can show in a later
    // one.
    render::StagedRender staged(pixels);
    EXPECT_EQ(staged.Render(options), render::Render(pixels, options));
    options.offset = render::Offset{2, 1};
    EXPECT_EQ(staged.Render(options), render::Render(pixels, options));
    // Without the crop the black level goes back from 130 to 110, so levels held over from the
    // cropped renders would change the picture here.
    options.crop.reset();
    EXPECT_EQ(staged.Render(options), render::Render(pixels, options));
}

}  // namespace
