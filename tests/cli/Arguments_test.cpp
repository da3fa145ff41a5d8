// The options written as vux arguments, as a window shows them, read back by
// vux's command line to the same options, and giving the same screen as the
// render library on the same file.
#include "CliFixtures.h"
#include "cli/CommandLine.h"
#include "graphics/GraphicsTestSupport.h"
#include "render/OrderedMatrix.h"
#include "render/Render.h"
#include "render/VuxArguments.h"

namespace {

using render::Placement;
using render::RenderOptions;
using render::Resampling;

// Each option alone, at the ends of its range, and many together.
std::vector<RenderOptions> OptionsToWrite() {
    // The list starts with one default-constructed RenderOptions, so options with nothing changed
    // go through the tests as well.
    std::vector<RenderOptions> all(1);
    // Each change is made to a fresh RenderOptions, so no entry inherits a setting from the one
    // before and a failure points at the option that caused it.
    auto add = [&](auto change) {
        RenderOptions options;
        change(options);
        all.push_back(options);
    };
    for (const Placement placement : {Placement::Fit, Placement::Fill, Placement::Stretch}) {
        for (const Resampling resampling : {Resampling::Nearest, Resampling::Area}) {
            add([&](RenderOptions& o) { o.scaling = render::Scaling{placement, resampling}; });
        }
    }
    add([](RenderOptions& o) { o.crop = render::CropRect{0, 0, 1, 1}; });
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a
    // minus sign before it would not give an int constant. The pair covers both ends of the range.
    add([](RenderOptions& o) { o.offset = render::Offset{-2147483647 - 1, 2147483647}; });
    add([](RenderOptions& o) { o.brightness = -100; });
    add([](RenderOptions& o) { o.contrast = 100; });
    // 1.0 / 3.0 has no finite decimal form. The test compares with ==, so the written text needs
    // enough digits for the parser to reach the same double again.
    for (const double gamma : {0.1, 10.0, 1.0, 2.2, 1.0 / 3.0}) {
        add([&](RenderOptions& o) { o.gamma = gamma; });
    }
    add([](RenderOptions& o) { o.threshold = 0; });
    add([](RenderOptions& o) { o.dither = render::Dither::None; });
    add([](RenderOptions& o) { o.invert = true; });
    add([](RenderOptions& o) {
        o.dither = render::Dither::FloydSteinberg;
        o.linear = true;
        o.serpentine = true;
    });
    // Bayer is paired with linear alone, because the command line refuses --serpentine for it. The
    // same holds for blue noise further down.
    add([](RenderOptions& o) {
        o.dither = render::Dither::Bayer;
        o.linear = true;
    });
    add([](RenderOptions& o) { o.autoLevels = true; });
    add([](RenderOptions& o) { o.sharpen = 100; });
    // The sizes come from the library's own table, so a size added there is tested without a
    // change here.
    for (const int size : render::kBayerSizes) {
        add([&](RenderOptions& o) {
            o.dither = render::Dither::Bayer;
            o.bayerSize = size;
        });
    }
    for (const render::Dither dither :
         {render::Dither::JarvisJudiceNinke, render::Dither::Stucki, render::Dither::Burkes,
          render::Dither::Sierra, render::Dither::SierraTwoRow, render::Dither::SierraLite}) {
        add([&](RenderOptions& o) {
            o.dither = dither;
            o.linear = true;
            o.serpentine = true;
        });
    }
    add([](RenderOptions& o) {
        o.dither = render::Dither::BlueNoise;
        o.linear = true;
    });
    add([](RenderOptions& o) {
        o.scaling = render::Scaling{Placement::Fill, Resampling::Area};
        o.crop = render::CropRect{3, 4, 500, 600};
        o.offset = render::Offset{-7, 12};
        o.brightness = 15;
        o.contrast = -35;
        o.gamma = 1.7;
        o.threshold = 140;
        o.dither = render::Dither::Atkinson;
        o.invert = true;
    });
    // TheHelpNamesEveryOption takes this last entry through back(), so an entry added after it
    // changes which options that test looks for.
    add([](RenderOptions& o) {
        o.scaling = render::Scaling{Placement::Fit, Resampling::Area};
        o.crop = render::CropRect{10, 20, 300, 200};
        o.autoLevels = true;
        o.gamma = 1.4;
        o.sharpen = 35;
        o.dither = render::Dither::Stucki;
        o.linear = true;
    });
    return all;
}

// A wrong length is reported but does not stop the helper, since a fatal assertion cannot be used
// in a function that returns a value. The copy is therefore limited to the smaller size, and a
// short output leaves the rest of the screen zero.
render::MonoImage ScreenOf(const Bytes& bytes) {
    screen::ScreenBytes screen{};
    EXPECT_EQ(bytes.size(), screen.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());
    return render::FromScreen(screen);
}

cli::ParsedCommandLine Parse(std::vector<std::string> command,
                             const std::vector<std::string>& options) {
    command.insert(command.end(), options.begin(), options.end());
    return cli::ParseCommandLine(command);
}

TEST(VuxArguments, ReadBackToTheSameOptions) {
    SKIP_FOR_PROGRAM("the arguments are read back with the library's parser in process");
    // The options are taken by value because the second half of the loop gives them a size. The
    // arguments are then written anew for export, as those made for convert do not carry it.
    for (RenderOptions options : OptionsToWrite()) {
        const std::vector<std::string> args = render::VuxArguments(options);
        const cli::ParsedCommandLine convert = Parse({"convert", "in.png", "-o", "out.bit"}, args);
        EXPECT_EQ(convert.error, "");
        EXPECT_TRUE(convert.invocation.render == options) << render::VuxArgumentText(options);
        // The size, which convert leaves to raw inputs, is read by export.
        options.size = render::PictureSize{128, 64};
        const cli::ParsedCommandLine exported =
            Parse({"export", "in.png", "--to", "bin"}, render::VuxArguments(options));
        EXPECT_EQ(exported.error, "");
        EXPECT_TRUE(exported.invocation.render == options) << render::VuxArgumentText(options);
    }
}

TEST(VuxArguments, WrittenBackAsAPersonMightTypeThem) {
    SKIP_FOR_PROGRAM("the arguments are read back with the library's parser in process");
    struct Row {
        std::vector<std::string> typed;
        const char* written;
    };
    // The text has one fixed order and one spelling, however the options were typed. In the first
    // row --invert moves from first to last and --fit=area shortens to --fit; in the last, 007
    // becomes 7 and -0 becomes 0, which is still written.
    const std::vector<Row> rows = {
        {{"--invert", "--fit=area", "--dither=bayer"}, "--fit --dither bayer --invert"},
        {{"--gamma=2.20", "--offset=-3,0", "--stretch=nearest"},
         "--stretch=nearest --offset -3,0 --gamma 2.2"},
        {{"--contrast", "-0", "--brightness", "007", "--threshold", "128"},
         "--brightness 7 --contrast 0 --threshold 128"},
    };
    for (const Row& row : rows) {
        const cli::ParsedCommandLine parsed = Parse({"show", "in.png"}, row.typed);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(render::VuxArgumentText(parsed.invocation.render), row.written);
    }
}

// Both sides start from the same bytes: vux reads them from the file on disk, while the library
// decodes them in memory. At 300 by 130 the picture is smaller than the crop with 500 and 600 in
// it, so a crop that reaches past the edge is compared too.
TEST(VuxArguments, VuxGivesTheLibrarysScreenFromTheSameFile) {
    TempDir dir;
    const Bytes file = Bmp24(300, 130, Gradient);
    const std::string path = dir.Write("picture.bmp", file);
    const auto bitmap = LoadBitmap(file);
    for (const RenderOptions& options : OptionsToWrite()) {
        const render::MonoImage screen = render::Render(*bitmap, options);
        EXPECT_EQ(ScreenOf(VuxConvert(dir, path, render::VuxArguments(options))), screen)
            << render::VuxArgumentText(options);
    }
}

TEST(VuxArguments, TheHelpNamesEveryOption) {
    RenderOptions all = OptionsToWrite().back();
    // The entry has no size of its own, so one is set to have --size among the arguments. Its
    // numbers do not matter, since only option names are looked up.
    all.size = render::PictureSize{};
    const std::string help = Vux({"--help"}).out;
    for (std::string arg : render::VuxArguments(all)) {
        // Values such as the number after --gamma are passed over. A name is cut at its equals
        // sign, if it has one, and must follow two spaces in the help, as it does at the start of
        // an indented entry.
        if (arg.rfind("--", 0) == 0) {
            arg = arg.substr(0, arg.find('='));
            EXPECT_NE(help.find("  " + arg), std::string::npos) << arg;
        }
    }
}

}  // namespace
