// The export formats: each read back to the same screen.
#include <regex>

#include "CliFixtures.h"
#include "ReadBack.h"
#include "screen/ScreenFile.h"

namespace {

// Gives each test its own folder and a 96 x 48 screen of 576 bytes, one bit a pixel, saved as
// pic.bit. The tests export that file and compare what comes back with the bytes kept in memory.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A screen with a different byte in every position that matters.
        screen.resize(576);
        for (std::size_t i = 0; i < screen.size(); ++i) {
            // 73 is odd, so the low bytes repeat only after 256 positions: 19, 92, 165, 238, 55
            // and so on. Swapped, shifted or misplaced bytes therefore show up in a comparison.
            screen[i] = static_cast<std::uint8_t>(i * 73 + 19);
        }
        bit = dir.Write("pic.bit", screen);
    }
    // Runs the export without -o and returns what it printed. A failed run is recorded by EXPECT,
    // not ASSERT, which can't be used in a function that returns a value.
    std::string Export(const std::string& format, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"export", bit, "--to", format};
        args.insert(args.end(), extra.begin(), extra.end());
        const VuxResult result = Vux(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
    // Each byte holds eight pixels of a column, the lowest bit on top, in pages of 96 bytes: (5,
    // 10) is bit 2 of byte 96 + 5 = 101.
    bool Black(int x, int y) const {
        return ((screen[static_cast<std::size_t>(96 * (y / 8) + x)] >> (y % 8)) & 1u) != 0;
    }
    // The hexadecimal values between the braces of the first array.
    static Bytes ArrayValues(const std::string& text) {
        // Cutting out the body keeps hexadecimal numbers elsewhere in the text from being counted.
        // The text must contain a brace, or substr throws.
        const std::string body = text.substr(text.find('{'), text.find("};") - text.find('{'));
        Bytes values;
        const std::regex hex("0x([0-9a-f]{2})");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), hex);
             it != std::sregex_iterator(); ++it) {
            values.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
        }
        return values;
    }

    TempDir dir;
    Bytes screen;
    std::string bit;
};

TEST_F(ExportTest, PbmAndPngConvertBackToTheSameScreen) {
    for (const std::string format : {"pbm", "png"}) {
        const std::string exported = dir.File("pic." + format);
        ASSERT_EQ(Vux({"export", bit, "--to", format, "-o", exported}).status, 0);
        EXPECT_EQ(VuxConvert(dir, exported), screen) << format;
    }
    const Bytes pbm = ReadBytes(dir.File("pic.pbm"));
    // The header takes 9 bytes, then 48 rows of 96 / 8 = 12 bytes follow, 576 in all.
    EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + 9), "P4\n96 48\n");
    EXPECT_EQ(pbm.size(), 9u + 576u);
}

TEST_F(ExportTest, PngAndXbmReadByAnotherReader) {
    for (const std::string format : {"png", "xbm"}) {
        const std::string file = Export(format);
        // Reads the file with ReadBack instead of vux convert, so an error that vux's writer and
        // reader had in common would still show.
        const auto picture = ReadBack(format, Bytes(file.begin(), file.end()));
        ASSERT_TRUE(picture) << format;
        ASSERT_EQ(picture->width, 96) << format;
        ASSERT_EQ(picture->height, 48) << format;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 96; ++x) {
                ASSERT_EQ(picture->Black(x, y), Black(x, y)) << format << " " << x << "," << y;
            }
        }
    }
}

TEST_F(ExportTest, CArrayHoldsTheBytesInFileOrder) {
    const std::string c = Export("c", {"--name", "splash"});
    EXPECT_NE(c.find("static const unsigned char splash[576] = {"), std::string::npos);
    EXPECT_NE(c.find("#define SPLASH_WIDTH 96"), std::string::npos);
    EXPECT_NE(c.find("#define SPLASH_HEIGHT 48"), std::string::npos);
    EXPECT_EQ(ArrayValues(c), screen);
    // The preview: row 0 drawn in the comment.
    std::string row0;
    // Row 0 is the lowest bit of the first 96 bytes: 19 is odd and gives '#', 92 is even and gives
    // '.'.
    for (int x = 0; x < 96; ++x) {
        row0 += Black(x, 0) ? '#' : '.';
    }
    EXPECT_NE(c.find(" * " + row0 + "\n"), std::string::npos);
    // Without --name, the name comes from the file.
    EXPECT_NE(Export("c").find("unsigned char pic[576]"), std::string::npos);
}

TEST_F(ExportTest, BinIsTheScreenBytes) {
    const std::string bin = Export("bin");
    EXPECT_EQ(Bytes(bin.begin(), bin.end()), screen);
}

TEST_F(ExportTest, OutputsNamedInAFolder) {
    // A C name can't start with a digit or hold a space, so the array becomes img_9_lives while
    // the file keeps its own name.
    const std::string picture = dir.Write("9 lives.bmp", Bmp24(10, 10, Gradient));
    ASSERT_EQ(Vux({"export", bit, picture, "--to", "c", "-d", dir.File("c")}).status, 0);
    const Bytes header = ReadBytes(dir.File("c/pic.h"));
    EXPECT_EQ(ArrayValues(std::string(header.begin(), header.end())), screen);
    const Bytes lives = ReadBytes(dir.File("c/9 lives.h"));
    EXPECT_NE(std::string(lives.begin(), lives.end()).find("unsigned char img_9_lives[576]"),
              std::string::npos);
}

}  // namespace
