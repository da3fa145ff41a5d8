// The Adjust dialog's promise: its preview is exactly what the built vux
// writes when given the options the dialog shows, for the same file.
#include <cstdlib>
#include <memory>

#include "CliFixtures.h"
#include "ProgramPath.h"
#include "app/model/PictureAdjuster.h"
#include "graphics/GraphicsTestSupport.h"
#include "render/MonoImage.h"
#include "screen/ScreenFile.h"

namespace {

using app::AdjustSettings;
using app::Placement;

// A picture much larger than the screen, with shading in every channel.
Bytes Photograph() {
    // Each divisor is just above the largest value of its term, so every channel stays below 256:
    // green ends at 1118 * 255 / 1120 = 254. Blue also has the low four bits of x mixed in, which
    // gives fine detail from one column to the next on top of the smooth ramps.
    return Bmp24(640, 480, [](int x, int y) {
        return vcl::RGB(static_cast<std::uint8_t>(x * 255 / 640),
                        static_cast<std::uint8_t>((x + y) * 255 / 1120),
                        static_cast<std::uint8_t>((y * 255 / 480) ^ (x & 15)));
    });
}

// Packs the preview into the layout of a screen file, so that it can be compared byte for byte
// with what the program wrote. The image must have the size of the screen.
Bytes BytesOf(const render::MonoImage& image) {
    screen::ScreenBytes bytes{};
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            screen::SetBlack(bytes, x, y, image.Black(x, y));
        }
    }
    return Bytes(bytes.begin(), bytes.end());
}

// Keeps the shell from splitting or expanding a path. The text must hold no single quote of its
// own, as that would end the quoting early.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

TEST(AdjustParity, ThePreviewIsWhatTheBuiltVuxWritesWithTheOptionsShown) {
    TempDir dir;
    const std::string file = dir.Write("photo.bmp", Photograph());
    // Read back from the file the program is given, so both sides start from the same bytes.
    std::shared_ptr<const vcl::TBitmap> picture = LoadBitmap(ReadBytes(file));

    const struct {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing and work
        // only on the adjuster they are handed.
        void (*change)(app::PictureAdjuster&);
    } cases[] = {
        {"as loaded", [](app::PictureAdjuster&) {}},
        {"fit, Atkinson",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Fit);
             // The settings are taken as a copy after the placement is set, and only single fields
             // are changed, so the others keep what the adjuster held at that point. Nothing takes
             // effect until SetSettings.
             AdjustSettings s = a.Settings();
             s.dither = render::Dither::Atkinson;
             a.SetSettings(s);
         }},
        {"fill moved, tone, Bayer, inverted",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Fill);
             a.MoveBy(-7, 2);
             AdjustSettings s = a.Settings();
             s.brightness = 12;
             s.contrast = -30;
             s.gammaHundredths = 180;
             s.dither = render::Dither::Bayer;
             s.invert = true;
             a.SetSettings(s);
         }},
        {"stretch, threshold, Floyd-Steinberg",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Stretch);
             AdjustSettings s = a.Settings();
             s.threshold = 90;
             s.dither = render::Dither::FloydSteinberg;
             a.SetSettings(s);
         }},
        {"as loaded, moved", [](app::PictureAdjuster& a) { a.MoveBy(-300, -200); }},
        {"the opening of a large picture",
         [](app::PictureAdjuster& a) {
             a.SetSettings(app::OpeningSettings(a.Picture().Width(), a.Picture().Height()));
         }},
        {"cropped, fit, auto levels, sharpened, Stucki serpentine in linear light",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Fit);
             a.CropTo({20, 5}, {70, 40});
             AdjustSettings s = a.Settings();
             s.autoLevels = true;
             s.sharpen = 60;
             s.dither = render::Dither::Stucki;
             s.linear = true;
             s.serpentine = true;
             a.SetSettings(s);
         }},
        {"fill, Bayer 4 x 4, gamma",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Fill);
             AdjustSettings s = a.Settings();
             s.dither = render::Dither::Bayer;
             // The earlier Bayer case leaves this field as it was, so here the options also have
             // to carry a chosen matrix size.
             s.bayerSize = 4;
             s.gammaHundredths = 140;
             a.SetSettings(s);
         }},
        {"fit, blue noise in linear light, auto levels, moved",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Fit);
             a.MoveBy(5, -3);
             AdjustSettings s = a.Settings();
             s.dither = render::Dither::BlueNoise;
             s.linear = true;
             s.autoLevels = true;
             a.SetSettings(s);
         }},
        {"stretch, each other kernel's last: Sierra Lite, sharpened",
         [](app::PictureAdjuster& a) {
             a.SetPlacement(Placement::Stretch);
             AdjustSettings s = a.Settings();
             s.dither = render::Dither::SierraLite;
             s.sharpen = 100;
             a.SetSettings(s);
         }},
    };
    for (const auto& c : cases) {
        // A new adjuster for each case, so that no placement, move or setting carries over. The
        // picture itself is shared and const.
        app::PictureAdjuster adjuster(picture, {});
        c.change(adjuster);
        const std::string output = dir.File("out.bit");
        const std::string command = std::string(VUX_PROGRAM) + " convert " + Quoted(file) + " -o " +
                                    Quoted(output) + " " + adjuster.VuxOptions();
        // The output name is the same for every case, so the test stops when the command fails.
        // Otherwise the comparison could read the file left by the case before.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The options come from the same adjuster as the preview, so a setting missing from
        // VuxOptions shows up here as soon as it changes a pixel.
        EXPECT_EQ(ReadBytes(output), BytesOf(adjuster.Preview()))
            << c.name << ": " << adjuster.VuxOptions();
    }
}
