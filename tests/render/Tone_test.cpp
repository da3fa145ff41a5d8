// Brightness, contrast and gamma on single luminances, each worked out by
// hand from the formulas of the tone curve.
#include <gtest/gtest.h>

#include "render/Tone.h"

namespace {

using render::RenderOptions;

// An argument left empty leaves its option unset, which is not the same as zero: the table tests a
// brightness of 0 separately from no brightness at all.
RenderOptions Tone(std::optional<int> brightness, std::optional<int> contrast,
                   std::optional<double> gamma) {
    RenderOptions options;
    options.brightness = brightness;
    options.contrast = contrast;
    options.gamma = gamma;
    return options;
}

TEST(ToneCurve, EachOptionOnLuminancesWorkedOutByHand) {
    struct Row {
        const char* name;
        RenderOptions options;
        int level;
        int expected;
    };
    // Brightness is a percentage of 255, so 20 adds 51. Contrast turns the curve about 127.5 with
    // slopes that fit (100 + c) / (100 - c): at 50 the slope is 3, and 100 becomes 127.5 - 3 *
    // 27.5 = 45. Gamma raises level / 255 to the power 1 / gamma. The last two rows pin the order:
    // 100 with brightness first gives 151 and then 198, but contrast first would give 45 and then
    // 96.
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
        // The curve is a table indexed by the input level, so a row's level must lie in 0 to 255.
        EXPECT_EQ(render::ToneCurveOf(row.options)[static_cast<std::size_t>(row.level)],
                  row.expected)
            << row.name;
    }
}

}  // namespace
