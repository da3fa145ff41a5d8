// export --planes: a picture with black, white and red areas written as
// its two planes, each file named after its plane, in the formats and
// layouts export takes, and the options --planes refuses.
#include <filesystem>
#include "CliFixtures.h"

#include "cli/CommandLine.h"

namespace {

// 16 x 8: black on the left, red in the middle, white on the right.
Bytes ThreeAreas() {
    // The areas are columns 0 to 4, 5 to 10 and 11 to 15. Neither boundary falls on a multiple of
    // 8, so red crosses from one byte of a row into the next.
    return Bmp24(16, 8, [](int x, int) {
        return x < 5 ? vcl::RGB(0, 0, 0) : x < 11 ? vcl::RGB(220, 0, 0) : vcl::RGB(255, 255, 255);
    });
}

// Copies by range rather than as a C string, so the zero bytes of an empty plane are kept.
std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// GoogleTest builds a new fixture for each test, so each has its own directory object and the
// repeated name sign.bmp is written afresh.
class Planes : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(Planes, TwoFilesTheBlackPlaneFirstEachNamedAfterItsPlane) {
    const std::string picture = dir.Write("sign.bmp", ThreeAreas());
    // With -d the output names come from the input's: sign.bmp gives sign-black.bin and
    // sign-red.bin.
    const VuxResult run = Vux({"export", picture, "--size", "16x8", "--planes", "black,red", "--to",
                               "bin", "--layout", "rows-msb", "-d", dir.File("out"), "-v"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows of two bytes, the leftmost pixel in bit 7.
    const Bytes black = ReadBytes(dir.File("out/sign-black.bin"));
    const Bytes red = ReadBytes(dir.File("out/sign-red.bin"));
    ASSERT_EQ(black.size(), 16u);
    ASSERT_EQ(red.size(), 16u);
    // Black's five columns are the top five bits of the first byte, 0xF8. Red's six are the low
    // three bits of that byte, 0x07, and the top three of the next, 0xE0. White sets no bit in
    // either plane.
    for (std::size_t row = 0; row < 8; ++row) {
        EXPECT_EQ(black[row * 2], 0xF8) << "columns 0 to 4";
        EXPECT_EQ(black[row * 2 + 1], 0x00);
        EXPECT_EQ(red[row * 2], 0x07) << "columns 5 to 10";
        EXPECT_EQ(red[row * 2 + 1], 0xE0);
    }
    // The verbose line gives the first and last file around the dots, so these two fragments also
    // check that black is written before red.
    EXPECT_NE(run.err.find("sign-black.bin ... "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("sign-red.bin (2 files)"), std::string::npos) << run.err;

    // -o names both after it. On a yellow panel this red is nearest black.
    const VuxResult one = Vux({"export", picture, "--size", "16x8", "--planes", "black,yellow",
                               "--to", "pbm", "-o", dir.File("panel.pbm")});
    ASSERT_EQ(one.status, 0) << one.err;
    std::string blackRows;
    // The red area joins the black one here, so columns 0 to 10 are set: eight bits in 0xFF and
    // three in 0xE0.
    for (int row = 0; row < 8; ++row) {
        blackRows += "\xFF\xE0";
    }
    EXPECT_EQ(Text(ReadBytes(dir.File("panel-black.pbm"))), "P4\n16 8\n" + blackRows);
    // Nothing is nearest yellow, yet the plane is still written, as 8 rows of 2 zero bytes. The
    // explicit length is needed because a string literal would end at its first zero.
    EXPECT_EQ(Text(ReadBytes(dir.File("panel-yellow.pbm"))), "P4\n16 8\n" + std::string(16, '\0'));
    // The name given to -o is only a pattern for the two plane names; no file of that exact name
    // appears.
    EXPECT_FALSE(std::filesystem::exists(dir.File("panel.pbm")));
}

TEST_F(Planes, OneCHeaderHoldsBothArrays) {
    const std::string picture = dir.Write("sign.bmp", ThreeAreas());
    const VuxResult run = Vux({"export", picture, "--size", "16x8", "--planes", "black,red", "--to",
                               "c", "--preset", "gxepd2-writeimage-3c"});
    ASSERT_EQ(run.status, 0) << run.err;
    // No -o or -d is given: a C header holds both arrays in one output, so it can go to standard
    // output, where two PNG files are refused below.
    const std::size_t black = run.out.find("sign_black[");
    const std::size_t red = run.out.find("sign_red[");
    // Both names must be checked for presence, since npos is the largest value and a missing red
    // array would still pass the order check.
    EXPECT_NE(black, std::string::npos) << run.out;
    EXPECT_NE(red, std::string::npos) << run.out;
    EXPECT_LT(black, red) << "the black plane first";
}

TEST_F(Planes, OptionsForOneBitPicturesAreRefused) {
    // Each row holds what follows "export a.png" and the whole error text expected. Only the
    // command line is parsed, so a.png need not exist.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"--planes", "black,green", "--to", "png", "-d", "x"},
         "--planes takes black,red or black,yellow, not 'black,green'"},
        {{"--planes", "black,red", "--to", "png", "-d", "x", "--threshold", "90"},
         "--threshold is for one-bit pictures: --planes takes the nearest of white, black and "
         "the colour"},
        {{"--planes", "black,red", "--to", "png", "-d", "x", "--invert"},
         "--invert is for one-bit pictures, not --planes"},
        {{"--planes", "black,red", "--to", "png", "-d", "x", "--dither", "bayer"},
         "--planes dithers by error diffusion: --dither floyd-steinberg, atkinson, "
         "jarvis-judice-ninke, stucki, burkes, sierra, sierra-two-row or sierra-lite"},
        {{"--planes", "black,red", "--to", "png"},
         "--planes writes two files, the black plane and the colour plane: name them with -o "
         "FILE or -d DIR"},
        {{"--preset", "gxepd2-drawimage-3c", "--to", "bin", "-d", "x"},
         "--preset gxepd2-drawimage-3c writes two planes: give --planes black,red or "
         "black,yellow"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"export", "a.png"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        EXPECT_EQ(cli::ParseCommandLine(args).error, row.message);
    }
    // The option belongs to export, so convert rejects it as unknown even with a value that export
    // accepts.
    EXPECT_EQ(
        cli::ParseCommandLine({"convert", "a.png", "-o", "a.bit", "--planes", "black,red"}).error,
        "unknown option '--planes' for convert");
}

}  // namespace
