// The Adjust dialog's model: its settings as options and vux arguments, a
// preview equal to the pipeline's result, and moving the picture.
#include <gtest/gtest.h>

#include <memory>

#include "../../graphics/GraphicsTestSupport.h"
#include "../DiscPicture.h"
#include "app/model/PictureAdjuster.h"
#include "app/model/ScreenImage.h"
#include "render/Render.h"

using app::AdjustSettings;
using app::Placement;

namespace {

std::shared_ptr<const vcl::TBitmap> Disc() {
    return LoadBitmap(DiscPicture());
}

// The sum is a count because each element of black is 1 for a black pixel and 0 for a white one.
int BlackCount(const render::MonoImage& image) {
    int count = 0;
    for (const auto pixel : image.black) {
        count += pixel;
    }
    return count;
}

}  // namespace

TEST(AdjustSettings, DefaultsAskForNothingAndEachSettingForItsOption) {
    EXPECT_FALSE(app::OptionsOf(AdjustSettings{}).Any());
    EXPECT_EQ(app::VuxOptionsOf(AdjustSettings{}), "");

    // Each row changes fresh default settings and names the text expected for it. The lambdas
    // capture nothing, so they convert to plain function pointers.
    const struct {
        void (*change)(AdjustSettings&);
        const char* vux;
    } cases[] = {
        {[](AdjustSettings& s) { s.placement = Placement::Fit; }, "--fit"},
        {[](AdjustSettings& s) { s.placement = Placement::Fill; }, "--fill"},
        {[](AdjustSettings& s) { s.placement = Placement::Stretch; }, "--stretch"},
        {[](AdjustSettings& s) {
             s.offset = render::Offset{-3, 5};
         },
         "--offset -3,5"},
        {[](AdjustSettings& s) { s.brightness = 20; }, "--brightness 20"},
        {[](AdjustSettings& s) { s.contrast = -15; }, "--contrast -15"},
        {[](AdjustSettings& s) { s.gammaHundredths = 220; }, "--gamma 2.2"},
        {[](AdjustSettings& s) { s.threshold = 90; }, "--threshold 90"},
        {[](AdjustSettings& s) { s.dither = render::Dither::Atkinson; }, "--dither atkinson"},
        {[](AdjustSettings& s) { s.invert = true; }, "--invert"},
        {[](AdjustSettings& s) {
             s.crop = render::CropRect{1, 2, 30, 40};
         },
         "--crop 1,2,30,40"},
        {[](AdjustSettings& s) { s.autoLevels = true; }, "--auto-levels"},
        {[](AdjustSettings& s) { s.sharpen = 35; }, "--sharpen 35"},
        {[](AdjustSettings& s) { s.dither = render::Dither::BlueNoise; }, "--dither blue-noise"},
        {[](AdjustSettings& s) {
             // The size must come with the Bayer dither, since it is asked for only then; the next
             // test shows it dropped under other dithers.
             s.dither = render::Dither::Bayer;
             s.bayerSize = 2;
         },
         "--dither bayer --bayer-size 2"},
        {[](AdjustSettings& s) {
             s.dither = render::Dither::SierraLite;
             s.linear = true;
             s.serpentine = true;
         },
         "--dither sierra-lite --linear --serpentine"},
    };
    for (const auto& c : cases) {
        AdjustSettings settings;
        c.change(settings);
        EXPECT_TRUE(app::OptionsOf(settings).Any()) << c.vux;
        // A substring is enough here; the tests below compare whole option strings, and with them
        // the order of the options.
        EXPECT_NE(app::VuxOptionsOf(settings).find(c.vux), std::string::npos)
            << app::VuxOptionsOf(settings) << " lacks " << c.vux;
    }
}

// The check boxes and the Bayer size keep their state for every dither but
// ask only for what the dither takes, so vux takes every line shown.
TEST(AdjustSettings, AskOnlyForWhatTheDitherTakes) {
    // The dither is still the default here, so none of these three settings reaches the option
    // string.
    AdjustSettings s;
    s.linear = true;
    s.serpentine = true;
    s.bayerSize = 4;
    EXPECT_EQ(app::VuxOptionsOf(s), "");
    s.dither = render::Dither::Bayer;
    EXPECT_EQ(app::VuxOptionsOf(s), "--dither bayer --bayer-size 4 --linear");
    // The stored size of 4 is left out for Burkes, while serpentine, which Bayer left out, comes
    // back without being set again.
    s.dither = render::Dither::Burkes;
    EXPECT_EQ(app::VuxOptionsOf(s), "--dither burkes --linear --serpentine");
    s.bayerSize = 8;
    s.dither = render::Dither::Bayer;
    EXPECT_EQ(app::VuxOptionsOf(s), "--dither bayer --linear") << "8 is vux's own size";
}

TEST(AdjustSettings, APictureLargerThanTheScreenOpensFittedInLinearLight) {
    AdjustSettings best;
    best.placement = Placement::Fit;
    best.dither = render::Dither::FloydSteinberg;
    best.linear = true;
    // One pixel over in either direction is enough to count as large: 97 x 48 and 96 x 49 are
    // fitted, while exactly 96 x 48, or an empty 0 x 0, keeps the defaults.
    const struct {
        int width;
        int height;
        bool large;
    } sizes[] = {{96, 48, false}, {10, 10, false}, {0, 0, false},
                 {97, 48, true},  {96, 49, true},  {4000, 3000, true}};
    for (const auto& size : sizes) {
        EXPECT_EQ(app::OpeningSettings(size.width, size.height),
                  size.large ? best : AdjustSettings{})
            << size.width << " x " << size.height;
    }
    EXPECT_EQ(app::VuxOptionsOf(best), "--fit --dither floyd-steinberg --linear");
}

TEST(PictureAdjuster, ResetGoesBackToTheOpeningSettings) {
    const auto picture = Disc();
    const AdjustSettings opening = app::OpeningSettings(picture->Width(), picture->Height());
    // The second argument is what the adjuster starts with and the third what Reset returns to.
    // Where other tests leave the third out, Reset goes back to default settings.
    app::PictureAdjuster adjuster(picture, opening, opening);
    adjuster.SetPlacement(Placement::Stretch);
    adjuster.Reset();
    EXPECT_EQ(adjuster.Settings(), opening);
    EXPECT_EQ(adjuster.Preview(), render::Render(*picture, app::OptionsOf(opening)));
}

// A rectangle dragged on the preview crops the picture to the pixels under
// it, through where the picture lies on the screen now.
TEST(PictureAdjuster, CropsToThePictureUnderAScreenRectangle) {
    const auto picture = Disc();  // 300 x 200
    app::PictureAdjuster adjuster(picture, {});
    // As loaded, screen pixels are the picture's: from either corner.
    ASSERT_TRUE(adjuster.CropTo({30, 20}, {10, 5}));
    // The corners may come in any order and both belong to the rectangle: columns 10 to 30 make 30
    // - 10 + 1 = 21, rows 5 to 20 make 16.
    EXPECT_EQ(adjuster.Settings().crop, (render::CropRect{10, 5, 21, 16}));
    adjuster.ClearCrop();
    EXPECT_EQ(adjuster.Settings().crop, std::nullopt);

    // Fitted, 72 x 48 at 12, 0: a screen pixel is 300 / 72 picture pixels.
    adjuster.SetPlacement(Placement::Fit);
    // Columns 12 to 47 are 36 of the 72 shown and rows 0 to 23 are 24 of the 48, so at 300 / 72
    // picture pixels each they cover 150 x 100.
    ASSERT_TRUE(adjuster.CropTo({12, 0}, {47, 23}));  // the top-left quarter of it
    EXPECT_EQ(adjuster.Settings().crop, (render::CropRect{0, 0, 150, 100}));
    EXPECT_EQ(adjuster.Preview(), render::Render(*picture, app::OptionsOf(adjuster.Settings())));
    // Cropped again: the part is what the screen shows, now 72 x 48 of 150 x 100.
    ASSERT_TRUE(adjuster.CropTo({48, 24}, {83, 47}));
    // The crop is kept in whole-picture pixels, not relative to the earlier crop. Column 48 lies
    // 36 into the shown part, and 36 * 150 / 72 = 75; row 24 gives 24 * 100 / 48 = 50. The first
    // crop began at 0, 0, so nothing is added here.
    EXPECT_EQ(adjuster.Settings().crop, (render::CropRect{75, 50, 75, 50}));
    // Beyond the picture's edges nothing more is taken; off it, nothing at all.
    adjuster.ClearCrop();
    // Clearing the crop leaves the placement at Fit, so the whole picture lies at 12, 0 again and
    // the oversized rectangle is cut down to it.
    ASSERT_TRUE(adjuster.CropTo({-20, -20}, {200, 200}));
    EXPECT_EQ(adjuster.Settings().crop, (render::CropRect{0, 0, 300, 200}));
    // Kept to show that a refused crop changes no setting. The rectangle below ends at column 11,
    // one short of the picture's first column, 12.
    const AdjustSettings before = adjuster.Settings();
    EXPECT_FALSE(adjuster.CropTo({0, 0}, {11, 47})) << "the grey bar left of the picture";
    EXPECT_EQ(adjuster.Settings(), before);
}

TEST(PictureAdjuster, AsLoadedGivesTheWindowsOwnResultAndFitShowsTheWholePicture) {
    const auto picture = Disc();
    app::PictureAdjuster adjuster(picture, {});
    EXPECT_EQ(adjuster.Preview(), render::Render(*picture, {}));
    // As loaded, the screen shows only the top-left 96 x 48 pixels of the picture at full size,
    // which gives the count that fitting must clearly exceed.
    const int cornerBlack = BlackCount(adjuster.Preview());

    adjuster.SetPlacement(Placement::Fit);
    EXPECT_GT(BlackCount(adjuster.Preview()), cornerBlack + 1000) << "the whole disc shows";
    // Starting from the adjuster's own settings keeps Fit in force, because SetSettings replaces
    // them all at once.
    AdjustSettings settings = adjuster.Settings();
    settings.dither = render::Dither::Atkinson;
    settings.threshold = 100;
    adjuster.SetSettings(settings);
    EXPECT_EQ(adjuster.Preview(), render::Render(*picture, app::OptionsOf(settings)));

    adjuster.Reset();
    EXPECT_EQ(adjuster.Settings(), AdjustSettings{});
    EXPECT_EQ(adjuster.Preview(), render::Render(*picture, {}));
}

TEST(PictureAdjuster, MovesThePictureFromWhereItsPlacementPutsItAndKeepsItOnTheScreen) {
    app::PictureAdjuster adjuster(Disc(), {});
    adjuster.SetPlacement(Placement::Fit);  // 72 x 48, centred at 12, 0
    EXPECT_EQ(adjuster.Position(), (render::Offset{12, 0}));
    adjuster.MoveBy(-4, 3);
    // The stored offset is the picture's position on the screen, not the distance moved: 12 - 4 =
    // 8 and 0 + 3 = 3.
    EXPECT_EQ(adjuster.Settings().offset, (render::Offset{8, 3}));
    adjuster.MoveBy(4, -3);
    EXPECT_EQ(adjuster.Settings().offset, std::nullopt)
        << "back in its place, the picture asks for no offset";

    adjuster.MoveBy(-1000, 1000);
    // The limits follow from the scaled size: with 72 columns the leftmost position is 1 - 72 =
    // -71, and the lowest row on the screen is 48 - 1 = 47.
    EXPECT_EQ(adjuster.Position(), (render::Offset{-71, 47})) << "one pixel of it stays";
    adjuster.SetPlacement(Placement::Fill);
    EXPECT_EQ(adjuster.Settings().offset, std::nullopt) << "a new placement puts it anew";

    app::PictureAdjuster asLoaded(Disc(), {});
    // Unscaled, the picture starts at 0, 0, so this move brings its pixels from column 100, row 60
    // onwards to the screen's top-left corner.
    asLoaded.MoveBy(-100, -60);
    EXPECT_EQ(asLoaded.VuxOptions(), "--offset -100,-60");
    EXPECT_GT(BlackCount(asLoaded.Preview()), 200) << "the disc moved into view";
}

TEST(ScreenImage, ReadsTheSavedPixelsAndMakesABlackOnWhiteScreen) {
    render::MonoImage screen(96, 48);
    // Opposite corners are marked so that a swapped axis, a flipped row order or a lost last
    // column would show in the comparison below.
    screen.SetBlack(0, 0, true);
    screen.SetBlack(95, 47, true);
    const auto bitmap = app::BitmapOf(screen);
    EXPECT_EQ(bitmap->PixelFormat(), vcl::pf1bit);
    EXPECT_EQ(bitmap->GetPixel(0, 0), vcl::clBlack);
    EXPECT_EQ(bitmap->GetPixel(1, 0), vcl::clWhite);
    EXPECT_EQ(app::ScreenOf(*bitmap), screen);
    // Inverting swaps the two black pixels with all the rest, so every pixel but those two is
    // counted.
    EXPECT_EQ(BlackCount(app::Inverted(screen)), 96 * 48 - 2);

    vcl::TBitmap small;  // outside a smaller bitmap the screen is white
    small.SetPixelFormat(vcl::pf1bit);
    small.SetSize(2, 2);
    small.SetPixel(1, 1, vcl::clBlack);
    render::MonoImage expected(96, 48);
    expected.SetBlack(1, 1, true);
    EXPECT_EQ(app::ScreenOf(small), expected);
}

// A scaled picture is kept and only placed again for a move: the preview
// stays exactly the pipeline's result at every position, off every edge.
TEST(PictureAdjuster, EveryMoveOfAScaledPictureGivesThePipelinesResult) {
    const auto picture = Disc();
    for (const Placement placement : {Placement::Fit, Placement::Fill, Placement::Stretch}) {
        app::PictureAdjuster adjuster(picture, {});
        adjuster.SetPlacement(placement);
        AdjustSettings settings = adjuster.Settings();
        // Floyd-Steinberg passes each pixel's error on to its neighbours, so shifting a finished
        // black and white result could differ from dithering the picture in its new place.
        settings.dither = render::Dither::FloydSteinberg;
        adjuster.SetSettings(settings);
        // The moves add up, each starting from the position the last one was held to. Under Fit
        // the picture goes from 12, 0 to 7, 3, then -33, -27, then 57, -17; the next would reach
        // -143 but stops at -71, 30, and the last ends at -64, 29. The first move, of nothing,
        // checks the placement's own position.
        const int moves[][2] = {{0, 0}, {-5, 3}, {-40, -30}, {90, 10}, {-200, 47}, {7, -1}};
        for (const auto& move : moves) {
            adjuster.MoveBy(move[0], move[1]);
            // The expected image is rendered afresh from the picture at each step, so anything
            // stale kept by the adjuster between moves would show as a difference.
            EXPECT_EQ(adjuster.Preview(),
                      render::Render(*picture, app::OptionsOf(adjuster.Settings())))
                << static_cast<int>(placement) << " at " << adjuster.VuxOptions();
        }
    }
}
