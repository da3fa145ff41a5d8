// The two stages of the options' pipeline, shaping and quantising: where a
// picture lands, what each target pixel takes from it, and that the stages
// held apart give what one render gives.
#include <gtest/gtest.h>

#include "graphics/BmpBuilder.h"
#include "graphics/GraphicsTestSupport.h"
#include "render/Render.h"
#include "render/Shape.h"
#include "render/VuxArguments.h"
#include "render/WindowResult.h"

namespace render {

// Failures name a landing by its rectangle.
void PrintTo(const Landing& l, std::ostream* out) {
    *out << l.width << " x " << l.height << " at " << l.left << "," << l.top;
}

}  // namespace render

namespace {

using render::Landing;
using render::Placement;
using render::RenderOptions;
using render::Resampling;
using render::RgbImage;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Each pixel tells where it came from: red is x, green is y.
std::uint32_t Marked(int x, int y) {
    // Blue stays 0, and both coordinates must stay below 256: a larger x would spill into the
    // alpha byte and a larger y into red. Marked(3, 1) is 0xFF030100.
    return 0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8;
}

RgbImage MarkedPicture(int width, int height) {
    RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.At(x, y) = Marked(x, y);
        }
    }
    return picture;
}

// A picture of many greys and colours, for comparing whole renders.
RgbImage Photo(int width, int height) {
    RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask wraps each channel at 256, so neighbouring levels jump instead of rising
            // smoothly. At (10, 3) red is 370 + 33 = 403, which wraps to 147; green is 137 and
            // blue 30.
            picture.At(x, y) = 0xFF000000u |
                               static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                               static_cast<std::uint32_t>((x * 5 + y * 29) & 0xFF) << 8 |
                               static_cast<std::uint32_t>((x * y) & 0xFF);
        }
    }
    return picture;
}

// Without a placement the scaling stays unset and the resampling argument is dropped, so the
// unscaled cases can pass either value.
RenderOptions Options(std::optional<Placement> placement, Resampling resampling,
                      render::PictureSize size, std::optional<render::Offset> offset = {}) {
    RenderOptions options;
    if (placement) {
        options.scaling = render::Scaling{*placement, resampling};
    }
    options.size = size;
    options.offset = offset;
    return options;
}

TEST(Landing, PlacementsAndOffsets) {
    RenderOptions fit;
    fit.scaling = render::Scaling{Placement::Fit};
    RenderOptions fill;
    fill.scaling = render::Scaling{Placement::Fill};
    RenderOptions stretch;
    stretch.scaling = render::Scaling{Placement::Stretch};
    // Takes the options by value, so a change made for one row does not leak into the shared fit
    // and fill.
    auto with = [](RenderOptions options, auto change) {
        change(options);
        return options;
    };
    struct Row {
        const char* name;
        int width;
        int height;
        RenderOptions options;
        Landing expected;
    };
    // The expected landings read left, top, width, height, on a target of 96 x 48 unless a size is
    // set. Fit takes the smaller of the two scale factors and fill the larger: 3 x 1 filled has
    // the factors 32 and 48, so it becomes 144 x 48 and starts at (96 - 144) / 2 = -24. An odd
    // overhang rounds away from zero: 97 columns overhang by one, and half of that lands at -1,
    // not 0.
    const std::vector<Row> rows = {
        {"as loaded", 200, 100, {}, {0, 0, 200, 100}},
        {"fit a wide picture", 200, 100, fit, {0, 0, 96, 48}},
        {"fit a square, centred", 50, 50, fit, {24, 0, 48, 48}},
        {"fill a square, centred", 50, 50, fill, {0, -24, 96, 96}},
        {"fill a strip", 3, 1, fill, {-24, 0, 144, 48}},
        {"fill one column over, centred up and left", 97, 48, fill, {-1, 0, 97, 48}},
        {"stretch", 50, 50, stretch, {0, 0, 96, 48}},
        {"as loaded with an offset",
         200,
         100,
         with(RenderOptions{},
              [](auto& o) {
                  o.offset = render::Offset{-10, 5};
              }),
         {-10, 5, 200, 100}},
        {"fit with an offset",
         50,
         50,
         with(fit,
              [](auto& o) {
                  // The offset replaces the centred place instead of adding to it: the left edge
                  // goes from 24 to -10, and the scaled size stays 48 x 48.
                  o.offset = render::Offset{-10, 5};
              }),
         {-10, 5, 48, 48}},
        {"fill at the top-left",
         50,
         50,
         with(fill,
              [](auto& o) {
                  // An offset of zero is not the same as none: it moves the top from the centred
                  // -24 to 0.
                  o.offset = render::Offset{0, 0};
              }),
         {0, 0, 96, 96}},
        {"crop, then fit",
         200,
         100,
         with(fit,
              [](auto& o) {
                  // The crop comes before the scaling. The 10 x 10 piece is square and fits as 48
                  // x 48, whereas the whole 200 x 100 picture would fill 96 x 48.
                  o.crop = render::CropRect{0, 0, 10, 10};
              }),
         {24, 0, 48, 48}},
        {"fit to another size",
         50,
         50,
         with(fit,
              [](auto& o) {
                  o.size = render::PictureSize{128, 64};
              }),
         {32, 0, 64, 64}},
        {"a crop beside the picture leaves nothing",
         20,
         20,
         with(fit,
              [](auto& o) {
                  // The crop starts at column 30 of a picture 20 wide, so the two share no pixel
                  // and the landing is all zeros even though fit is set.
                  o.crop = render::CropRect{30, 0, 5, 5};
              }),
         {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(render::LandingOf(row.width, row.height, row.options), row.expected) << row.name;
    }
}

TEST(Shape, EachTargetPixelTakesThePictureUnderIt) {
    const RgbImage picture = MarkedPicture(4, 2);
    const render::ImageRows rows(picture);
    struct Row {
        const char* name;
        RenderOptions options;
        // Gives the colour wanted at a target pixel, as a function of target coordinates; Marked
        // turns the source position into that colour.
        std::function<std::uint32_t(int x, int y)> expected;
    };
    // In the fill case the 4 x 2 picture already has the height of the 2 x 2 target, so its factor
    // is 1 and one column is cut on each side: target column 0 shows source column 1. With the
    // offset 0,0 it shows source column 0 instead.
    const std::vector<Row> cases = {
        {"unscaled, moved right and down",
         Options({}, Resampling::Area, {8, 4}, render::Offset{2, 1}),
         [](int x, int y) {
             return x >= 2 && x < 6 && y >= 1 && y < 3 ? Marked(x - 2, y - 1) : kWhite;
         }},
        {"unscaled, moved off the left",
         Options({}, Resampling::Area, {8, 4}, render::Offset{-1, 0}),
         [](int x, int y) { return x < 3 && y < 2 ? Marked(x + 1, y) : kWhite; }},
        {"stretched twice across and down, nearest",
         Options(Placement::Stretch, Resampling::Nearest, {8, 4}),
         [](int x, int y) { return Marked(x / 2, y / 2); }},
        {"filled, the overhang cut on both sides",
         Options(Placement::Fill, Resampling::Nearest, {2, 2}),
         [](int x, int y) { return Marked(x + 1, y); }},
        {"filled from the picture's left edge",
         Options(Placement::Fill, Resampling::Area, {2, 2}, render::Offset{0, 0}),
         [](int x, int y) { return Marked(x, y); }},
        {"stretched down to half: averages of two by two, halves rounded up",
         Options(Placement::Stretch, Resampling::Area, {2, 1}),
         [](int x, int) {
             // Target x averages source columns 2x and 2x + 1, a mean of 2x + 0.5 that rounds up
             // to 2x + 1; for x = 1, columns 2 and 3 give 3. Rows 0 and 1 average to 0.5, so green
             // is 1.
             return 0xFF000000u | static_cast<std::uint32_t>(2 * x + 1) << 16 | 1u << 8;
         }},
    };
    for (const Row& c : cases) {
        const RgbImage shaped = render::Shape(rows, c.options);
        const render::PictureSize size = c.options.Size();
        // A wrong size ends the test here, before the loops read pixels the shaped picture does
        // not have.
        ASSERT_EQ(shaped.width, size.width) << c.name;
        ASSERT_EQ(shaped.height, size.height) << c.name;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                EXPECT_EQ(shaped.At(x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
            }
        }
    }
}

// The options a preview steps through; every one asks for something.
std::vector<RenderOptions> OptionsInTurn() {
    // One set of options is changed step by step and copied into the list after each step, so each
    // entry keeps what earlier steps set. The first five entries share one placement and differ
    // only in tone and dithering; the next five change the scaling, offset, crop or size.
    std::vector<RenderOptions> all;
    RenderOptions o;
    o.scaling = render::Scaling{Placement::Fit};
    o.dither = render::Dither::FloydSteinberg;
    all.push_back(o);
    o.threshold = 100;
    all.push_back(o);
    o.brightness = 30;
    o.contrast = -20;
    all.push_back(o);
    o.gamma = 1.8;
    o.dither = render::Dither::Atkinson;
    all.push_back(o);
    o.invert = true;
    o.dither = render::Dither::Bayer;
    all.push_back(o);
    o.scaling = render::Scaling{Placement::Fill, Resampling::Nearest};
    all.push_back(o);
    o.offset = render::Offset{-7, -3};
    all.push_back(o);
    o.scaling = render::Scaling{Placement::Stretch};
    o.crop = render::CropRect{5, 5, 60, 20};
    all.push_back(o);
    // The crop of the step before still holds, so a 60 x 20 piece now lands unscaled at 20,10.
    o.scaling.reset();
    o.offset = render::Offset{20, 10};
    all.push_back(o);
    // The piece at 20,10 now runs over the right and bottom edges: only 13 of its columns and 7 of
    // its rows are left in view.
    o.size = render::PictureSize{33, 17};
    all.push_back(o);
    o.dither = render::Dither::FloydSteinberg;
    o.linear = true;
    o.serpentine = true;
    all.push_back(o);
    return all;
}

TEST(Stages, ShapeThenQuantizeIsTheRender) {
    // 150 x 70 is not twice as wide as high, so on the default 96 x 48 target fit leaves a margin
    // above and below, while fill overhangs at the sides.
    const RgbImage picture = Photo(150, 70);
    const render::ImageRows rows(picture);
    for (const RenderOptions& options : OptionsInTurn()) {
        EXPECT_EQ(render::Quantize(render::Shape(rows, options), options),
                  render::Render(rows, options));
    }
}

// Counts the picture's reads, to see which changes shape it again.
class CountingRows : public render::ImageRows {
  public:
    using ImageRows::ImageRows;
    // Counts calls, not pixels, then hands on to the base class, so the pixels are those of a
    // plain ImageRows.
    void Read(int y, int x, int count, std::uint32_t* out) const override {
        ++reads;
        ImageRows::Read(y, x, count, out);
    }
    // Mutable because Read is const.
    mutable int reads = 0;
};

TEST(Stages, APreviewShapesAgainOnlyWhenThePlaceChanges) {
    const RgbImage picture = Photo(150, 70);
    const CountingRows rows(picture);
    render::StagedRender preview(rows);
    // Points into the list the loop runs over. That list lives until the loop ends, so the pointer
    // must not be used after it.
    const RenderOptions* last = nullptr;
    for (const RenderOptions& options : OptionsInTurn()) {
        rows.reads = 0;
        // The expected picture is read through an ImageRows of its own, so its reads do not add to
        // the count being checked.
        EXPECT_EQ(preview.Render(options), render::Render(render::ImageRows(picture), options));
        // The first render has nothing to reuse and must read the picture; the null test also
        // keeps last from being followed then.
        const bool reshaped = last == nullptr || !last->SameShaping(options);
        EXPECT_EQ(rows.reads > 0, reshaped) << render::VuxArgumentText(options);
        last = &options;
    }
    // With no option, the window's result.
    EXPECT_EQ(preview.Render({}), render::WindowResult(rows));
}

TEST(WindowResult, ReadsTheBitmapWithoutReducingIt) {
    BmpFields paletted;
    paletted.width = 120;
    paletted.height = 60;
    paletted.bitCount = 8;
    // The first entry is nearly black but not equal to clBlack, so the result depends on how the
    // reduction treats dark colours.
    paletted.table = {vcl::RGB(30, 30, 30), vcl::clBlack, vcl::clWhite, vcl::RGB(200, 10, 10)};
    paletted.pixels =
        Rows(120, 60, 8, [](int x, int y) { return static_cast<std::uint32_t>(x + y) % 4; });
    BmpFields deep;
    deep.width = 50;
    deep.height = 70;
    deep.bitCount = 24;
    // The factors keep each channel within a byte: at the last pixel, (49, 69), they give 245, 207
    // and 236. The picture is narrower than the 96 columns of the target and taller than its 48
    // rows.
    deep.pixels = Rows(50, 70, 24, [](int x, int y) {
        return static_cast<std::uint32_t>(x * 5 << 16 | y * 3 << 8 | (x + y) * 2);
    });
    for (const BmpFields& fields : {paletted, deep}) {
        const Bytes file = BuildBmp(fields);
        const auto bitmap = LoadBitmap(file);
        const vcl::TPixelFormat format = bitmap->PixelFormat();
        const render::MonoImage result = render::Render(*bitmap, {});
        EXPECT_EQ(bitmap->PixelFormat(), format) << "the picture is kept as loaded";

        // What the window does: reduce, then save the pixels of exact black.
        const auto reduced = LoadBitmap(file);
        // This changes the bitmap itself, which is why a second one is loaded from the same bytes.
        reduced->SetPixelFormat(vcl::pf1bit);
        render::MonoImage saved(96, 48);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 96; ++x) {
                // Only exact black sets a dot; any other colour, however dark, counts as white.
                saved.SetBlack(x, y, reduced->GetPixel(x, y) == vcl::clBlack);
            }
        }
        EXPECT_EQ(result, saved) << fields.bitCount << " bits";
    }
}

}  // namespace
