// Every writer read back by vux gives the picture it was given: bin in each
// layout and preset, C in each style, word, endian, radix and turn, XBM,
// PBM, PNG and BMP. The BMP also loads in the window without its bit-depth
// message.
#include "CliFixtures.h"
#include "vcl/Graphics.h"

namespace {

// 21 x 13, neither side a multiple of 8, and no turn or mirror maps it
// onto itself: a frame open at its right, a diagonal and a dot.
Bytes Picture() {
    std::string text = "P1\n21 13\n";
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 21; ++x) {
            const bool frame = (y == 0 || y == 12 || x == 0) && x < 18;
            const bool black = frame || x == y + 3 || (x == 19 && y == 2);
            text += black ? "1 " : "0 ";
        }
        text += "\n";
    }
    return Bytes(text.begin(), text.end());
}

const std::vector<std::string> kSize = {"--size", "21x13"};

Bytes Output(const VuxResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return Bytes(result.out.begin(), result.out.end());
}

TEST(RoundTrip, EveryWriterReadsBackToThePicture) {
    TempDir dir;
    const std::string picture = dir.Write("picture.pbm", Picture());
    // The picture as vux reads it, as a raw PBM.
    const Bytes expected = Output(Vux({"export", picture, "--size", "21x13", "--to", "pbm"}));
    struct Row {
        std::string file;
        std::vector<std::string> written;  // the options of export
        std::vector<std::string> read;     // the options it is read back with
    };
    std::vector<Row> rows;
    for (const char* layout : {"pages-lsb", "pages-msb", "rows-msb", "rows-lsb"}) {
        rows.push_back({"bin", {"--layout", layout}, {"--layout", layout}});
        rows.push_back({"h", {"--layout", layout}, {}});
    }
    for (const char* preset : {"u8x8-drawtile", "gxepd2-writeimage", "st7565"}) {
        rows.push_back({"bin", {"--preset", preset}, {"--preset", preset}});
        rows.push_back({"h", {"--preset", preset}, {}});
    }
    for (const char* style : {"header", "plain", "arduino"}) {
        rows.push_back({"h", {"--c-style", style, "--layout", "rows-msb"}, {}});
    }
    const std::vector<std::vector<std::string>> cOptions = {
        {"--word", "16"},
        {"--word", "16", "--endian", "big", "--layout", "rows-lsb"},
        {"--word", "32", "--endian", "big", "--preset", "gxepd2-drawimage"},
        {"--word", "32", "--radix", "dec", "--c-style", "plain"},
        {"--radix", "bin", "--per-line", "5"},
        {"--radix", "dec", "--per-line", "1", "--rotate", "90", "--flip", "h"},
        {"--rotate", "270", "--layout", "pages-msb", "--mask"},
    };
    for (const auto& options : cOptions) {
        rows.push_back({"h", options, {}});
    }
    for (const char* format : {"xbm", "pbm", "png", "bmp"}) {
        rows.push_back({format, {}, {}});
    }
    int n = 0;
    for (const Row& row : rows) {
        const std::string file = dir.File("out" + std::to_string(n++) + "." + row.file);
        const std::string format = row.file == "h" ? "c" : row.file;
        std::vector<std::string> write = {"export", picture, "--to", format, "-o", file};
        write.insert(write.end(), kSize.begin(), kSize.end());
        write.insert(write.end(), row.written.begin(), row.written.end());
        const VuxResult written = Vux(write);
        ASSERT_EQ(written.status, 0) << written.err;
        std::vector<std::string> read = {"export", file, "--to", "pbm"};
        read.insert(read.end(), kSize.begin(), kSize.end());
        read.insert(read.end(), row.read.begin(), row.read.end());
        EXPECT_EQ(Output(Vux(read)), expected) << file << " written with " << write.back();
    }
}

// A one-bit BMP: the window's loader reads it as one bit per pixel (so
// Load shows no bit-depth message), black where the picture is black, and
// vux converts it to the screen it came from.
TEST(RoundTrip, BmpLoadsInTheWindowAsOneBit) {
    TempDir dir;
    Bytes screen(576);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        screen[i] = static_cast<std::uint8_t>(i * 37 + 5);
    }
    const std::string bit = dir.Write("screen.bit", screen);
    const std::string bmp = dir.File("screen.bmp");
    ASSERT_EQ(Vux({"export", bit, "--to", "bmp", "-o", bmp}).status, 0);

    vcl::TPicture picture;
    picture.LoadFromFile(bmp);
    vcl::TBitmap& bitmap = *picture.Bitmap();
    EXPECT_EQ(bitmap.PixelFormat(), vcl::pf1bit);
    ASSERT_EQ(bitmap.Width(), 96);
    ASSERT_EQ(bitmap.Height(), 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool black =
                ((screen[static_cast<std::size_t>(96 * (y / 8) + x)] >> (y % 8)) & 1u) != 0;
            EXPECT_EQ(bitmap.GetPixel(x, y), black ? vcl::clBlack : vcl::clWhite) << x << "," << y;
        }
    }
    EXPECT_EQ(VuxConvert(dir, bmp), screen);
    EXPECT_NE(Vux({"info", bmp}).out.find("  bit-depth message: no\n"), std::string::npos);
}

}  // namespace
