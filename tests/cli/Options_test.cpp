// Each picture option on a small picture whose right answer is known by
// construction.
#include <set>

#include "CliFixtures.h"
#include "graphics/MetafileBuilder.h"
#include "screen/ScreenFile.h"

using namespace vcl;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Turns a converted screen back into the set of its black pixels, so that tests compare whole
// pictures and any stray or absent pixel counts. A result of the wrong length is reported but
// still decoded: the array starts zeroed and only the bytes that fit are copied, so absent bytes
// read as white.
Pixels BlackOf(const Bytes& bytes) {
    screen::ScreenBytes pixels{};
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and this function
    // has to return its set.
    EXPECT_EQ(bytes.size(), pixels.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), pixels.size()), pixels.begin());
    Pixels black;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            if (screen::IsBlack(pixels, x, y)) {
                black.insert({x, y});
            }
        }
    }
    return black;
}

// Right and bottom edges are exclusive, and a zero width or height gives the empty set. Nothing is
// clipped to the 96 x 48 screen, so a caller has to give the part that stays visible.
Pixels Rect(int left, int top, int width, int height) {
    Pixels p;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            p.insert({x, y});
        }
    }
    return p;
}

// Equal channels give a luminance equal to the level, however the three are weighted, so
// thresholds can be read straight against it. The level must lie in 0 to 255, as the cast would
// wrap it.
TColor Grey(int level) {
    const auto v = static_cast<std::uint8_t>(level);
    return RGB(v, v, v);
}

class OptionsTest : public ::testing::Test {
  protected:
    // Each call overwrites the same picture.bmp, which works because the conversion is over before
    // the next call writes. Tests that need another extension or no options call VuxConvert
    // themselves.
    Pixels Convert(const Bytes& picture, const std::vector<std::string>& options) {
        return BlackOf(VuxConvert(dir, dir.Write("picture.bmp", picture), options));
    }
    TempDir dir;
};

TEST_F(OptionsTest, ThresholdAndInvertSplitTwoGreys) {
    // Left half grey 100, right half grey 180.
    const Bytes halves = Bmp24(96, 48, [](int x, int) { return Grey(x < 48 ? 100 : 180); });
    struct Row {
        std::vector<std::string> options;
        Pixels black;
    };
    // The rows pin a strict comparison: a pixel is black when its grey is below the threshold. At
    // 100 the left half is not below and stays white, at 101 it turns black, and at 181 the right
    // half's 180 does too. Both spellings, a separate value and one after an equals sign, must be
    // accepted.
    const std::vector<Row> rows = {
        {{"--threshold", "150"}, Rect(0, 0, 48, 48)},
        {{"--threshold", "100"}, {}},  // exactly at the threshold is white
        {{"--threshold", "101"}, Rect(0, 0, 48, 48)},
        {{"--threshold=181"}, Rect(0, 0, 96, 48)},
        {{"--threshold", "150", "--invert"}, Rect(48, 0, 48, 48)},
        {{"--invert"}, Rect(48, 0, 48, 48)},  // default threshold 128
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Convert(halves, row.options), row.black) << row.options.front();
    }
}

TEST_F(OptionsTest, DefaultThresholdMatchesTheWindowsReduction) {
    // Luminance sums on both sides of the window's rule (white above 127.5).
    const Bytes picture = Bmp24(96, 48, [](int x, int y) {
        // The channels stay within 80 to 175, 100 to 194 and 0 to 190, so no cast wraps. Pixel (0,
        // 0) has every channel at most 100 and (95, 47) every channel at least 175, so both
        // colours occur whatever the weights.
        return RGB(static_cast<std::uint8_t>(x + 80), static_cast<std::uint8_t>(y * 2 + 100),
                   static_cast<std::uint8_t>(x * 2));
    });
    const std::string path = dir.Write("p.bmp", picture);
    // The two conversions are compared with each other, not with a computed picture: one names the
    // threshold, the other takes the path without options.
    EXPECT_EQ(BlackOf(VuxConvert(dir, path, {"--threshold", "128"})),
              BlackOf(VuxConvert(dir, path)));
}

TEST_F(OptionsTest, CropTakesThePartAskedFor) {
    const Bytes picture = Bmp24(200, 100, [](int x, int y) {
        // A black square of 10 x 10 at (150, 60), so its place in the result shows which corner
        // the crop began at.
        return x >= 150 && x < 160 && y >= 60 && y < 70 ? clBlack : clWhite;
    });
    EXPECT_EQ(Convert(picture, {"--crop", "150,60,10,10"}), Rect(0, 0, 10, 10));
    // Only 55 x 45 pixels remain inside the picture. The square lands at 150 - 145 = 5 and 60 - 55
    // = 5, at its own size, because cropping alone does not scale.
    EXPECT_EQ(Convert(picture, {"--crop", "145,55,100,100"}), Rect(5, 5, 10, 10))
        << "a rectangle reaching past the picture keeps the part inside";
    // The 10 x 10 crop grows by 4.8, the smaller of 96 / 10 and 48 / 10, to 48 x 48, and centring
    // puts it at (96 - 48) / 2 = 24. Fitting first would leave a picture 96 wide, with no column
    // 150 to crop.
    EXPECT_EQ(Convert(picture, {"--crop", "150,60,10,10", "--fit=nearest"}), Rect(24, 0, 48, 48))
        << "crop first, then fit";
}

TEST_F(OptionsTest, FitKeepsAspectRatioAndCentres) {
    const Bytes square = Bmp24(50, 50, [](int, int) { return clBlack; });
    // The height limits the scale to 48 / 50, which gives 48 x 48 with 24 white columns on each
    // side.
    EXPECT_EQ(Convert(square, {"--fit"}), Rect(24, 0, 48, 48));
    const Bytes wide = Bmp24(8, 2, [](int, int) { return clBlack; });
    // Here the width limits it: 8 x 2 becomes 96 x 24, leaving 12 white rows above and below.
    EXPECT_EQ(Convert(wide, {"--fit=nearest"}), Rect(0, 12, 96, 24)) << "scaled up 12 times";
    const Bytes tiny = Bmp24(4, 2, [](int, int) { return clBlack; });
    EXPECT_EQ(Convert(tiny, {"--fit=area"}), Rect(0, 0, 96, 48));
}

TEST_F(OptionsTest, NearestSamplesAndAreaAverages) {
    // Columns alternate black and white at twice the screen's size.
    const Bytes stripes = Bmp24(192, 96, [](int x, int) { return x % 2 == 0 ? clBlack : clWhite; });
    // The scale is one half, so the centre of target column x lies at 2x + 1 in the source.
    EXPECT_EQ(Convert(stripes, {"--fit=nearest"}), Pixels{})
        << "each target pixel's centre falls on an odd, white column";
    EXPECT_EQ(Convert(stripes, {"--fit=area"}), Pixels{}) << "mid grey is white at 128";
    // Averaging 0 and 255 gives 127.5. White at 128 and black at 129 together show that it is
    // rounded up to 128.
    EXPECT_EQ(Convert(stripes, {"--fit=area", "--threshold", "129"}), Rect(0, 0, 96, 48));
    // Two by two blocks keep their colour either way.
    const Bytes blocks =
        Bmp24(192, 96, [](int x, int y) { return (x / 2 + y / 2) % 2 == 0 ? clBlack : clWhite; });
    // Target pixel (x, y) covers exactly one source block, so averaging mixes no colours, and the
    // nearest sample at column 2x + 1 falls in block x. Blocks with an even sum are black.
    Pixels checker;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            if ((x + y) % 2 == 0) {
                checker.insert({x, y});
            }
        }
    }
    EXPECT_EQ(Convert(blocks, {"--fit=nearest"}), checker);
    EXPECT_EQ(Convert(blocks, {"--fit=area"}), checker);
}

TEST_F(OptionsTest, DitherKeepsFlatBlackAndWhite) {
    const Bytes black = Bmp24(96, 48, [](int, int) { return clBlack; });
    const Bytes white = Bmp24(96, 48, [](int, int) { return clWhite; });
    // Flat black and white are already output colours, so error diffusion has no error to pass on,
    // and the ordered pattern must not speckle them either.
    for (const char* mode : {"none", "floyd-steinberg", "atkinson", "bayer"}) {
        EXPECT_EQ(Convert(black, {"--dither", mode}), Rect(0, 0, 96, 48)) << mode;
        EXPECT_EQ(Convert(white, {"--dither", mode}), Pixels{}) << mode;
    }
}

TEST_F(OptionsTest, DitherOfMidGreyIsHalfBlack) {
    const Bytes grey = Bmp24(96, 48, [](int, int) { return Grey(128); });
    // Without dithering 128 is not below the default threshold of 128, so the black pixels below
    // come from the dithering.
    EXPECT_EQ(Convert(grey, {"--dither", "none"}), Pixels{});
    // Bayer: exactly half of every 8 x 8 cell.
    const Pixels bayer = Convert(grey, {"--dither", "bayer"});
    // The screen has 4608 pixels in 72 cells, and 72 x 32 = 2304. The count in the top left cell
    // then shows that the pattern is evenly spread there, which the total alone would not.
    EXPECT_EQ(bayer.size(), 2304u);
    EXPECT_EQ(std::count_if(bayer.begin(), bayer.end(),
                            [](const auto& p) { return p.first < 8 && p.second < 8; }),
              32);
    // Error diffusion keeps the mean: about (255 - 128) / 255 of the pixels.
    const std::size_t floyd = Convert(grey, {"--dither", "floyd-steinberg"}).size();
    // 4608 x 127 / 255 is about 2295. The tolerance of 96 pixels is one screen row's worth.
    EXPECT_NEAR(static_cast<double>(floyd), 2295.0, 96.0);
    // Atkinson passes on only three quarters of the error: still near half.
    const std::size_t atkinson = Convert(grey, {"--dither", "atkinson"}).size();
    EXPECT_NEAR(static_cast<double>(atkinson), 2304.0, 480.0);
}

TEST_F(OptionsTest, ErrorDiffusionHonoursTheThreshold) {
    // A flat grey of 100: the first pixel is decided by the threshold alone.
    const Bytes grey = Bmp24(96, 48, [](int, int) { return Grey(100); });
    for (const char* mode : {"floyd-steinberg", "atkinson"}) {
        // Only (0, 0) is checked, since later pixels may carry error from their neighbours. Grey
        // 100 is white against 90 and black against 110.
        EXPECT_EQ(Convert(grey, {"--dither", mode, "--threshold", "90"}).count({0, 0}), 0u) << mode;
        EXPECT_EQ(Convert(grey, {"--dither", mode, "--threshold", "110"}).count({0, 0}), 1u)
            << mode;
    }
}

TEST_F(OptionsTest, OptionsApplyToScreenFilesAndEmptyPictures) {
    // 576 bytes hold 96 x 48 pixels at one bit each. A set bit is black, so inverting must leave
    // every pixel black but the one set here.
    Bytes pixels(576, 0);
    pixels[0] = 0x01;  // pixel (0, 0)
    const std::string bit = dir.Write("one.bit", pixels);
    Pixels all = Rect(0, 0, 96, 48);
    all.erase({0, 0});
    EXPECT_EQ(BlackOf(VuxConvert(dir, bit, {"--invert"})), all);
    // The window empties a 0-byte bitmap: the option pipeline sees white.
    EXPECT_EQ(BlackOf(VuxConvert(dir, dir.Write("empty.bmp", {}), {"--invert"})),
              Rect(0, 0, 96, 48));
}

TEST_F(OptionsTest, ToneMovesGreysAcrossTheThreshold) {
    // Left half grey 100, right half grey 140; the tone curve's values are
    // worked out in tests/render.
    const Bytes halves = Bmp24(96, 48, [](int x, int) { return Grey(x < 48 ? 100 : 140); });
    struct Row {
        std::vector<std::string> options;
        Pixels black;
    };
    // The pairs in the row comments are the two greys after the tone step, compared with 128
    // unless a threshold is given. Contrast pushes them apart around 150, so only 45 stays black.
    // A gamma of 2 lightens both past 128 and 0.5 darkens both, which the last row's inversion
    // turns white.
    const std::vector<Row> rows = {
        {{"--threshold", "150"}, Rect(0, 0, 96, 48)},
        {{"--threshold", "150", "--contrast", "50"}, Rect(0, 0, 48, 48)},  // 45 and 165
        {{"--brightness", "20"}, {}},                                      // 151 and 191
        {{"--brightness=-20"}, Rect(0, 0, 96, 48)},                        // 49 and 89
        {{"--gamma", "2"}, {}},                                            // 160 and 189
        {{"--gamma", "0.5"}, Rect(0, 0, 96, 48)},                          // 39 and 77
        {{"--gamma", "0.5", "--invert"}, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Convert(halves, row.options), row.black) << row.options[0] << row.options[1];
    }
}

TEST_F(OptionsTest, FillStretchAndOffsetPlaceThePicture) {
    const Bytes square = Bmp24(50, 50, [](int, int) { return clBlack; });
    const Bytes tall = Bmp24(10, 40, [](int, int) { return clBlack; });
    EXPECT_EQ(Convert(square, {"--fill"}), Rect(0, 0, 96, 48)) << "96 x 96, cut above and below";
    // Filling scales by 9.6 to 96 x 384. The offset sets the top edge at -100, so rows -100 to 283
    // are covered and the screen stays full.
    EXPECT_EQ(Convert(tall, {"--fill=nearest", "--offset", "0,-100"}), Rect(0, 0, 96, 48));
    // An offset replaces the centring: the 12 x 48 picture starts at column 0, not at 42.
    EXPECT_EQ(Convert(tall, {"--fit", "--offset", "0,0"}), Rect(0, 0, 12, 48));
    // Stretching scales each side by itself, 9.6 across and 1.2 down, so the shape is not kept.
    EXPECT_EQ(Convert(tall, {"--stretch=nearest"}), Rect(0, 0, 96, 48));
    EXPECT_EQ(Convert(square, {"--offset", "90,40"}), Rect(90, 40, 6, 8))
        << "unscaled, moved right and down";
    // Placed from -40, the 48 columns end at 8. Added to the centred position, the offset would
    // have left 32 columns.
    EXPECT_EQ(Convert(square, {"--fit", "--offset", "-40,0"}), Rect(0, 0, 8, 48))
        << "fitted, moved off the left";
    EXPECT_EQ(Convert(square, {"--offset", "-60,0"}), Pixels{}) << "moved off the screen";
}

// The window leaves a metafile empty, and so does vux without options; with
// any option vux draws it by the graphics half's playback, at the size the
// picture reports, and info says both.
TEST_F(OptionsTest, MetafilesAreDrawnOnlyWithOptions) {
    // The null pen leaves the outline undrawn, so the black brush alone colours pixels.
    const std::string enhanced = dir.Write("m.emf", EmfBuilder(8, 4)
                                                        .Add(emr::kSelectObject, {emr::kNullPen})
                                                        .Add(emr::kSelectObject, {emr::kBlackBrush})
                                                        .Add(emr::kRectangle, {0, 0, 4, 3})
                                                        .Build());
    // The same drawing as a placeable metafile. Objects are selected by number in order of
    // creation, pen 0 and brush 1, and the rectangle's values run backwards: bottom, right, top,
    // left.
    const std::string placeable =
        dir.Write("m.wmf", WmfBuilder(0, 0, 8, 4)
                               .Add(wmf::kCreatePen, {kPenNull, 0, 0, 0, 0})
                               .Add(wmf::kCreateBrush, {kSolid, 0, 0, 0})
                               .Add(wmf::kSelectObject, {0})
                               .Add(wmf::kSelectObject, {1})
                               .Add(wmf::kRectangle, {3, 4, 0, 0})
                               .Build());
    for (const std::string& metafile : {enhanced, placeable}) {
        EXPECT_EQ(VuxConvert(dir, metafile), Bytes(576, 0)) << metafile;
        EXPECT_EQ(BlackOf(VuxConvert(dir, metafile, {"--threshold", "128"})), Rect(0, 0, 4, 3))
            << metafile;
        // The whole 8 x 4 picture is scaled 12 times, not just the drawn part, so 4 x 3 becomes 48
        // x 36 in the top left corner.
        EXPECT_EQ(BlackOf(VuxConvert(dir, metafile, {"--fit=nearest"})), Rect(0, 0, 48, 36))
            << metafile;
    }
    const VuxResult info = Vux({"info", enhanced});
    EXPECT_NE(info.out.find("  window: reads it, then replaces it by an empty bitmap\n"
                            "  vux without options: the window's result\n"
                            "  vux with options: its lines, shapes and bitmaps drawn at 8 x 4 "
                            "(text is not drawn), then placed as asked\n"),
              std::string::npos)
        << info.out;
    // One that claims a huge picture is drawn no larger than the largest target.
    const VuxResult huge = Vux({"info", dir.Write("huge.emf", EmfBuilder(16000, 8000).Build())});
    // 16000 x 8000 is reduced by 0.256 on both sides, which keeps the shape.
    EXPECT_NE(huge.out.find(" drawn at 4096 x 2048 "), std::string::npos) << huge.out;
}

}  // namespace
