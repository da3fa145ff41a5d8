// vux guess: the ranking on dumps of test pictures (a floor well under
// what bench/bench_guess measures on all of them), what it prints and
// writes, and show --layout all.
#include "CliFixtures.h"
#include "ReadBack.h"
#include "cli/LayoutGuess.h"
#include "formats/read/Converter.h"

namespace {

std::string Text(const VuxResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// Dumps of three test pictures, thresholded and dithered, in four sizes
// and every packing: the right size and packing ranks first for nearly all.
TEST(Guess, RanksTheRightLayoutFirst) {
    const std::filesystem::path pictures = TestDataDir() / "bmpsuite";
    int first = 0;
    int all = 0;
    std::string wrong;
    for (const char* file : {"g/pal8.bmp", "g/pal1.bmp", "png/rgba32.png"}) {
        for (const render::PictureSize size :
             {render::PictureSize{128, 64}, {96, 48}, {84, 48}, {64, 48}}) {
            for (const bool dithered : {false, true}) {
                render::RenderOptions options;
                options.size = size;
                options.scaling = render::Scaling{};
                if (dithered) {
                    options.dither = render::Dither::FloydSteinberg;
                }
                const render::MonoImage picture =
                    formats::Convert(formats::NamedInput((pictures / file).string()), options)
                        .pictures.front();
                for (const std::string_view name : formats::kPackings.Names()) {
                    const formats::Layout layout{.width = size.width,
                                                 .height = size.height,
                                                 .packing = *formats::kPackings.Find(name)};
                    const auto ranked = cli::RankLayouts(formats::Pack(picture, layout));
                    ASSERT_FALSE(ranked.empty());
                    const formats::Layout& best = ranked.front().layout;
                    const bool right = best.width == size.width && best.height == size.height &&
                                       best.packing == layout.packing;
                    first += right ? 1 : 0;
                    ++all;
                    if (!right) {
                        wrong += std::string(file) + " " + formats::LayoutSummary(layout) + " as " +
                                 formats::LayoutSummary(best) + "\n";
                    }
                }
            }
        }
    }
    EXPECT_GE(first * 10, all * 8) << first << " of " << all << " first; wrong:\n" << wrong;
}

TEST(Guess, SizesTheLengthAllowsCommonOnesFirst) {
    const std::vector<render::PictureSize> sizes = cli::SizesFor(1024);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], (render::PictureSize{128, 64}));
    for (const render::PictureSize size : sizes) {
        const bool pages = (size.height % 8 == 0) && size.width * size.height / 8 == 1024;
        const bool rows = (size.width % 8 == 0) && size.width / 8 * size.height == 1024;
        EXPECT_TRUE(pages || rows) << size.width << " x " << size.height;
    }
    // E-paper's 250 x 122 in rows of 32 bytes, before 256 x 122.
    const std::vector<render::PictureSize> paper = cli::SizesFor(32 * 122);
    const auto common = std::find(paper.begin(), paper.end(), render::PictureSize{250, 122});
    const auto padded = std::find(paper.begin(), paper.end(), render::PictureSize{256, 122});
    EXPECT_TRUE(common < padded && padded != paper.end());
}

TEST(Guess, PrintsTheBestAndHowToReadThem) {
    TempDir dir;
    const std::string picture = (TestDataDir() / "bmpsuite/g/pal8.bmp").string();
    const std::string dump = dir.File("dump.bin");
    ASSERT_EQ(Vux({"export", picture, "--size", "128x64", "--fit", "--layout", "rows-msb", "--to",
                   "bin", "-o", dump})
                  .status,
              0);
    const std::string out = Text(Vux({"guess", dump, "--ascii"}));
    EXPECT_EQ(out.rfind(dump + ": 1024 bytes; sizes that fit: 128 x 64, ", 0), 0u) << out;
    EXPECT_NE(out.find("\n  1. 128 x 64, rows-msb"), std::string::npos) << out;
    EXPECT_NE(out.find("\n  3. "), std::string::npos) << out;
    EXPECT_EQ(out.find("\n  4. "), std::string::npos) << out;
    EXPECT_NE(out.find("  read it with: vux show " + dump + " --size 128x64 --layout rows-msb"),
              std::string::npos)
        << out;
    // The drawings, side by side under their titles.
    EXPECT_NE(out.find("\n1. 128 x 64, rows-msb"), std::string::npos) << out;
    EXPECT_NE(out.find("  2. "), std::string::npos) << out;

    // Narrowed to a size and a layout; one candidate drawn.
    const std::string narrowed =
        Text(Vux({"guess", dump, "--size", "64x128", "--layout", "pages-msb", "--top", "1"}));
    EXPECT_NE(narrowed.find("\n  1. 64 x 128, pages-msb"), std::string::npos) << narrowed;

    // A contact sheet: a PNG, nothing drawn in the terminal.
    const std::string sheet = dir.File("sheet.png");
    const std::string quiet = Text(Vux({"guess", dump, "-o", sheet, "--top", "2"}));
    EXPECT_EQ(quiet.find("\n1. "), std::string::npos) << quiet;
    const auto png = ReadBack("png", ReadBytes(sheet));
    ASSERT_TRUE(png.has_value());
    EXPECT_GT(png->width, 2 * 128);
}

TEST(Guess, RefusesWhatItCannotGuess) {
    TempDir dir;
    const std::string odd = dir.Write("odd.bin", Bytes(7, 0x55));
    const VuxResult none = Vux({"guess", odd});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "vux: " + odd + ": no size of 8 to 4096 pixels a side has 7 bytes\n");
    const std::string picture = (TestDataDir() / "bmpsuite/g/pal8.bmp").string();
    const VuxResult refused = Vux({"guess", picture});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "vux: " + picture + ": is a picture; guess reads raw bytes and C arrays\n");
}

TEST(ShowAllLayouts, DrawsTheDumpInEachLayout) {
    TempDir dir;
    // One black pixel at the top-left: byte 0 is 0x01 in the lsb layouts
    // and 0x80 in the msb ones.
    Bytes bytes(3 * 16, 0);
    bytes[0] = 0x01;
    const std::string dump = dir.Write("dot.bin", bytes);
    const std::string out =
        Text(Vux({"show", dump, "--size", "24x16", "--layout", "all", "--ascii"}));
    const std::string first = out.substr(0, out.find('\n'));
    EXPECT_EQ(first.find("pages-lsb"), 0u) << out;
    for (const char* layout : {"pages-msb", "rows-msb", "rows-lsb"}) {
        EXPECT_NE(first.find(layout), std::string::npos) << layout << "\n" << out;
    }
    // pages-lsb: the dot at the top-left; rows-msb: at x = 7.
    EXPECT_NE(out.find("|#......................."), std::string::npos) << out;
    EXPECT_NE(out.find("|.......#................"), std::string::npos) << out;

    // A length that fits only some layouts says so for the others.
    const std::string odd = dir.Write("odd.bin", Bytes(3 * 12, 0));
    const std::string told =
        Text(Vux({"show", odd, "--size", "20x12", "--layout", "all", "--ascii"}));
    EXPECT_NE(told.find("has 36 bytes; 20 x 12, pages-lsb takes 40"), std::string::npos) << told;
}

}  // namespace
