// The options written as vux arguments, and the text forms of their values.
// That vux reads them back to the same options is tested with its parser,
// in tests/cli.
#include <gtest/gtest.h>

#include "render/VuxArguments.h"

namespace {

using render::RenderOptions;

// The text follows a fixed order, whatever order the fields were set in, and an option left unset
// writes nothing, so empty options give an empty text.
TEST(VuxArguments, WritesEachOptionSetInTheOrderOfTheHelp) {
    // Auto levels, sharpening, the Bayer size, linear light and serpentine stay unset here; photo
    // and diffused cover them.
    RenderOptions all;
    all.size = render::PictureSize{128, 64};
    all.scaling = render::Scaling{render::Placement::Fill, render::Resampling::Nearest};
    all.crop = render::CropRect{1, 2, 30, 40};
    all.offset = render::Offset{-5, 6};
    all.brightness = 10;
    all.contrast = -20;
    all.gamma = 2.2;
    all.threshold = 100;
    all.dither = render::Dither::FloydSteinberg;
    all.invert = true;
    RenderOptions fit;
    // Default scaling is written as a bare --fit. A resampling is named only when it differs, as
    // in --fill=nearest above.
    fit.scaling = render::Scaling{};
    RenderOptions stretch;
    stretch.scaling = render::Scaling{render::Placement::Stretch};
    stretch.gamma = 0.1;
    RenderOptions diffused;
    diffused.dither = render::Dither::Atkinson;
    diffused.linear = true;
    diffused.serpentine = true;
    RenderOptions photo;
    photo.scaling = render::Scaling{};
    photo.autoLevels = true;
    photo.threshold = 120;
    photo.sharpen = 40;
    photo.dither = render::Dither::Bayer;
    photo.bayerSize = 4;
    photo.linear = true;
    struct Row {
        RenderOptions options;
        const char* text;
    };
    const std::vector<Row> rows = {
        {{}, ""},
        {fit, "--fit"},
        {stretch, "--stretch --gamma 0.1"},
        {diffused, "--dither atkinson --linear --serpentine"},
        {photo,
         "--fit --auto-levels --threshold 120 --sharpen 40 --dither bayer --bayer-size 4 "
         "--linear"},
        {all,
         "--size 128x64 --fill=nearest --crop 1,2,30,40 --offset -5,6 --brightness 10 "
         "--contrast -20 --gamma 2.2 --threshold 100 --dither floyd-steinberg --invert"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(render::VuxArgumentText(row.options), row.text);
    }
}

TEST(VuxArguments, ValuesReadBackAsWritten) {
    // The comparison is exact, not near. One third has no finite decimal form, so its text must
    // carry enough digits to give back the same double.
    for (const double gamma : {0.1, 1.0, 2.2, 1.0 / 3.0, 9.999999}) {
        EXPECT_EQ(render::ParseDecimal(render::DecimalText(gamma)), gamma);
    }
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would apply only after the literal.
    EXPECT_EQ(render::ParseOffset(render::OffsetText({-2147483647 - 1, 7})),
              (render::Offset{-2147483647 - 1, 7}));
    EXPECT_EQ(render::ParseCrop("1,2,3,4"), (render::CropRect{1, 2, 3, 4}));
    EXPECT_EQ(render::ParseSize("12x34"), (render::PictureSize{12, 34}));
    // Exactly four whole numbers are taken: an empty field, a space or a leading plus sign refuses
    // the whole text.
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "a,2,3,4", "1, 2,3,4", "+1,2,3,4"}) {
        EXPECT_EQ(render::ParseCrop(bad), std::nullopt) << bad;
    }
    // A number too large for an int must be refused, not wrapped round or cut to the limit.
    for (const char* bad : {"", "1", "1,", "1,2,3", "1.5,2", "99999999999,1"}) {
        EXPECT_EQ(render::ParseOffset(bad), std::nullopt) << bad;
    }
    // The usual library conversions accept nan and inf, and stop quietly at trailing letters, so
    // these rows require a finite number that uses up the whole text.
    for (const char* bad : {"", "nan", "inf", "1.5x", "0x1p3x"}) {
        EXPECT_EQ(render::ParseDecimal(bad), std::nullopt) << bad;
    }
}

}  // namespace
