// C output in words of 16 and 32 bits in either byte order, in decimal and
// binary, a number of them a line, compiled and run; masks beside the
// pictures; the options' usage errors; and --help naming every option.
#include <cstdlib>
#include <regex>

#include "CliFixtures.h"
#include "Encoders.h"
#include "cli/CommandLine.h"
#include "formats/Presets.h"

namespace {

std::string Hex(const Bytes& bytes) {
    std::string hex;
    // Two digits and the terminating null that snprintf writes.
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class COutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // A width of 21 is not a multiple of 8, so each row ends in a partly used byte. The 13
        // rows of 3 bytes make 39 bytes in all, which fills neither 16-bit nor 32-bit words evenly
        // and so makes the last word need padding.
        picture = dir.Write("picture.bmp", Bmp24(21, 13, [](int x, int y) {
                                return (x * 3 + y * 5) % 7 < 3 ? vcl::clBlack : vcl::clWhite;
                            }));
    }
    TempDir dir;
    std::string picture;
};

// Exports the picture once as raw bytes and then as C in several forms. Each header is compiled
// into a small program that prints the bytes its words hold, and these must equal the raw ones.
// This checks the meaning of the header and not merely its text.
TEST_F(COutput, WordsHoldTheBytesOfBinInTheirOrder) {
    if (std::system("command -v gcc > /dev/null && command -v g++ > /dev/null") != 0) {
        GTEST_SKIP() << "gcc or g++ is not installed; the C output is not compiled";
    }
    // The bin and every header share these options, so any difference between them can only come
    // from the way the C is written.
    const std::vector<std::string> layout = {"--size", "21x13", "--preset", "gxepd2-writeimage"};
    // No -o is given, so the bytes arrive on standard output and are taken from binary.out.
    std::vector<std::string> bin = {"export", picture, "--to", "bin"};
    bin.insert(bin.end(), layout.begin(), layout.end());
    const VuxResult binary = Vux(bin);
    ASSERT_EQ(binary.status, 0) << binary.err;
    const Bytes bytes(binary.out.begin(), binary.out.end());  // 39 bytes
    struct Row {
        int word;
        std::string endian;
        std::string radix;
        std::string style;
    };
    // The rows combine the settings without trying every combination: each word size, byte order,
    // radix and style occurs at least once.
    const std::vector<Row> rows = {
        {16, "little", "hex", "plain"},   {16, "big", "dec", "header"},
        {32, "little", "dec", "arduino"}, {32, "big", "hex", "plain"},
        {8, "little", "bin", "plain"},    {16, "big", "bin", "header"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"export",     picture,
                                         "--to",       "c",
                                         "--name",     "img",
                                         "--word",     std::to_string(row.word),
                                         "--endian",   row.endian,
                                         "--radix",    row.radix,
                                         "--c-style",  row.style,
                                         "--per-line", "5",
                                         "-o",         dir.File("img.h")};
        args.insert(args.end(), layout.begin(), layout.end());
        const VuxResult result = Vux(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string header = Text(ReadBytes(dir.File("img.h")));
        // Five numbers a line.
        EXPECT_TRUE(std::regex_search(header, std::regex("\n    [^,\n]+(, [^,\n]+){4},\n")))
            << header;
        const int size = row.word / 8;
        // The program takes each word apart with shifts, so the result does not depend on the byte
        // order of the machine that runs it. For a little-endian word, k = 0 shifts by 0 and
        // prints the lowest byte first. For a big-endian word of 16 bits, k = 0 shifts by 8 * (1 -
        // 0) = 8 and prints the highest byte first.
        const std::string program =
            "#include <stdio.h>\n#include \"img.h\"\nint main(void) {\n"
            "    unsigned long i;\n    int k;\n"
            "    for (i = 0; i < sizeof img / sizeof img[0]; i++) {\n"
            "        for (k = 0; k < " +
            std::to_string(size) +
            "; k++) {\n"
            "            int shift = 8 * (" +
            (row.endian == "big" ? std::to_string(size - 1) + " - k" : std::string("k")) +
            ");\n"
            "            printf(\"%02x\", (unsigned)((unsigned long)img[i] >> shift) & 0xFFu);\n"
            "        }\n    }\n    return 0;\n}\n";
        dir.Write("program.c", Bytes(program.begin(), program.end()));
        // Binary numbers are C23 and C++14.
        const std::string compiler = row.radix == "bin" ? "g++ -x c++ -std=c++14" : "gcc -std=c99";
        // The command changes into the folder so that img.h is found and all the files stay there.
        // With -Werror, a mere warning about the header fails the row, and errors.txt keeps the
        // compiler's messages for the report.
        const std::string command = "cd '" + dir.Path().string() + "' && " + compiler +
                                    " -pedantic -Wall -Wextra -Werror program.c -o program "
                                    "2> errors.txt && ./program > output.txt";
        // After a failure the comparison is skipped, because output.txt may be absent or still
        // hold the output of an earlier row. The remaining rows are still tried.
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << compiler << "\n" << Text(ReadBytes(dir.File("errors.txt"))) << header;
            continue;
        }
        // The bytes of bin, then white (0xff: a set bit is white here) up
        // to the end of the last word.
        std::string expected = Hex(bytes);
        // A byte is two digits, so a word is 2 * size digits. The 39 bytes give 78 digits: with
        // 16-bit words 78 % 4 = 2, and with 32-bit words 78 % 8 = 6, so either way one ff brings
        // it to 80. With 8-bit words nothing is added.
        while (expected.size() % (2 * size) != 0) {
            expected += "ff";
        }
        EXPECT_EQ(Text(ReadBytes(dir.File("output.txt"))), expected)
            << row.word << " " << row.endian << " " << row.radix;
    }
}

// The values of the named array, in hexadecimal.
Bytes ArrayValues(const std::string& text, const std::string& name) {
    // The space before the name and the bracket after it make the match exact: a search for sprite
    // does not stop at sprite_mask.
    const std::size_t start = text.find(" " + name + "[");
    EXPECT_NE(start, std::string::npos) << name;
    const std::size_t open = text.find('{', start);
    const std::string body = text.substr(open, text.find("};", open) - open);
    Bytes values;
    // Matches only two lowercase digits, as in unsigned char arrays written in hexadecimal. Arrays
    // of wider words or in another radix cannot be read with this helper.
    const std::regex hex("0x([0-9a-f]{2})");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), hex);
         it != std::sregex_iterator(); ++it) {
        values.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
    }
    return values;
}

TEST_F(COutput, MasksMarkWhereThePictureIsDrawn) {
    // 8 x 3: opaque black and white on the left, clear on the right, and a
    // pixel in between each way.
    render::RgbImage image(8, 3, 0x00FFFFFFu);
    // The top byte of a pixel is its opacity. The left four columns become an opaque checkerboard,
    // black where x + y is even, and the rest keeps the clear white of the fill.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.At(x, y) = (x + y) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    // Black at an opacity of 160 out of 255, more than half, so the mask counts this pixel as
    // drawn.
    image.At(4, 0) = 0xA0000000u;
    // Black at an opacity of 96, less than half, so the mask leaves this pixel out, and on white
    // it stays light.
    image.At(5, 1) = 0x60000000u;
    const std::string png = dir.Write("sprite.png", EncodePng(image));
    // The arrays take their names from the input files, sprite and picture, while --name sets the
    // name of the tables that list them.
    const VuxResult result = Vux({"export", png, picture, "--to", "c", "--mask", "--size", "8x3",
                                  "--layout", "rows-msb", "--name", "sprites"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& c = result.out;
    // Row 0 has the four opaque pixels and (4, 0), which is 11111000 or 0xF8. Rows 1 and 2 have
    // only the four opaque ones, 0xF0, since (5, 1) is too faint to count.
    EXPECT_EQ(ArrayValues(c, "sprite_mask"), (Bytes{0xF8, 0xF0, 0xF0}));
    // A set bit is black here. Row 0 is black at 0, 2 and 4, which is 10101000 or 0xA8; row 1 at 1
    // and 3, which is 0x50; row 2 at 0 and 2, which is 0xA0.
    EXPECT_EQ(ArrayValues(c, "sprite"), (Bytes{0xA8, 0x50, 0xA0}));  // on white, (4, 0) is dark
    // A picture without transparency is drawn wherever it lies.
    EXPECT_EQ(ArrayValues(c, "picture_mask"), (Bytes{0xFF, 0xFF, 0xFF}));
    // The table must list the masks in the order of the inputs, so that one index finds a picture
    // and its mask.
    EXPECT_NE(c.find("static const unsigned char *const sprites_masks[2] = {\n    sprite_mask,\n"
                     "    picture_mask,\n};\n"),
              std::string::npos)
        << c;
    // Read back, the masks are left out: two pictures, not four.
    const std::string header = dir.Write("sprites.h", Bytes(c.begin(), c.end()));
    EXPECT_NE(Vux({"info", header}).out.find("2 arrays read"), std::string::npos);
}

// The files named in the rows are never created. Getting the usage message therefore shows that
// the arguments are checked before any input is opened.
TEST(NewOptions, BadUsageExitsWithTwo) {
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // Several numbers lie just outside their range, such as 0 for 1 to 1024, 101 for 0 to 100 and
    // 17 for 1 to 16. The row with --auto-levels=yes shows that an option without a value is
    // unknown once one is attached, and the one with build and --fit that picture options belong
    // in the manifest and not on its command line.
    const std::vector<Row> rows = {
        {{"export", "a.bit", "--to", "c", "--word", "12"}, "--word takes 8, 16 or 32, not '12'"},
        {{"export", "a.bit", "--to", "bin", "--word", "16"}, "--word is for --to c"},
        {{"export", "a.bit", "--to", "png", "--mask"}, "--mask is for --to c"},
        {{"export", "a.bit", "--to", "c", "--radix", "oct"},
         "--radix takes hex, dec or bin, not 'oct'"},
        {{"export", "a.bit", "--to", "c", "--per-line", "0"},
         "--per-line takes a whole number from 1 to 1024, not '0'"},
        {{"export", "a.bit", "--to", "c", "--endian", "middle"},
         "--endian takes little or big, not 'middle'"},
        {{"export", "a.bit", "--to", "bin", "--preset", "ssd1306", "--layout", "rows-msb"},
         "give either --preset or --layout, not both"},
        {{"show", "a.bit", "--preset", "lcd"},
         "--preset takes " + formats::kPresets.List() + ", not 'lcd'"},
        {{"convert", "a.bmp", "-o", "x", "--serpentine"},
         "--serpentine is for --dither floyd-steinberg, atkinson, jarvis-judice-ninke, stucki, "
         "burkes, "
         "sierra, sierra-two-row and sierra-lite"},
        {{"convert", "a.bmp", "-o", "x", "--dither", "bayer", "--serpentine"},
         "--serpentine is for --dither floyd-steinberg, atkinson, jarvis-judice-ninke, stucki, "
         "burkes, "
         "sierra, sierra-two-row and sierra-lite"},
        {{"convert", "a.bmp", "-o", "x", "--linear"},
         "--linear is for --dither floyd-steinberg, atkinson, bayer, jarvis-judice-ninke, stucki, "
         "burkes, sierra, sierra-two-row, sierra-lite and blue-noise"},
        {{"convert", "a.bmp", "-o", "x", "--dither", "blue-noise", "--serpentine"},
         "--serpentine is for --dither floyd-steinberg, atkinson, jarvis-judice-ninke, stucki, "
         "burkes, "
         "sierra, sierra-two-row and sierra-lite"},
        {{"convert", "a.bmp", "-o", "x", "--bayer-size", "4"},
         "--bayer-size is for --dither bayer"},
        {{"convert", "a.bmp", "-o", "x", "--dither", "bayer", "--bayer-size", "16"},
         "--bayer-size takes 2, 4 or 8, not '16'"},
        {{"convert", "a.bmp", "-o", "x", "--sharpen", "101"},
         "--sharpen takes a whole number from 0 to 100, not '101'"},
        {{"convert", "a.bmp", "-o", "x", "--auto-levels=yes"},
         "unknown option '--auto-levels=yes' for convert"},
        {{"export", "a.bin", "--to", "bin", "--layout", "all"},
         "--layout takes pages-lsb, pages-msb, rows-msb or rows-lsb, not 'all'"},
        {{"guess", "a.bin", "b.bin", "-o", "sheet.png"},
         "-o names one contact sheet; give guess one input"},
        {{"guess", "a.bin", "--top", "17"}, "--top takes a whole number from 1 to 16, not '17'"},
        {{"guess", "a.bin", "--invert"}, "unknown option '--invert' for guess"},
        {{"build", "a.toml", "b.toml"}, "build takes one manifest"},
        {{"build", "-"}, "build reads a manifest file, not standard input"},
        {{"build", "--check", "--fit"}, "unknown option '--fit' for build"},
        {{"info", "a.h", "--check"}, "unknown option '--check' for info"},
    };
    for (const Row& row : rows) {
        const VuxResult result = Vux(row.args);
        EXPECT_EQ(result.status, 2) << row.message;
        // The whole text is compared, including the hint about --help, which errors found within a
        // manifest do not have.
        EXPECT_EQ(result.err, "vux: " + row.message + "\nTry 'vux --help' for more information.\n");
    }
}

TEST(NewOptions, TheHelpNamesEveryOptionAndPreset) {
    const std::string help = Vux({"--help"}).out;
    // The commands are listed by hand, so a new one has to be added here before its options are
    // checked. The options of each come from the parser's own table.
    for (const cli::Command command :
         {cli::Command::Convert, cli::Command::Export, cli::Command::Show, cli::Command::Info,
          cli::Command::Guess, cli::Command::Build}) {
        for (const std::string_view option : cli::OptionsOf(command)) {
            EXPECT_NE(help.find(std::string(option)), std::string::npos) << option;
        }
    }
    for (const std::string_view name : formats::kPresets.Names()) {
        // Rebuilds the help's line for a preset: two spaces, the name, then padding so that the
        // title starts at column 24. The 17 letters of gxepd2-writeimage get 24 - 2 - 17 = 5
        // spaces. A name may have at most 22 characters, because the count is unsigned and would
        // wrap around to a huge number.
        const std::string line =
            "  " + std::string(name) + std::string(24 - 2 - name.size(), ' ') +
            std::string(formats::kPresets.Title(*formats::kPresets.Find(name)));
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

}  // namespace
