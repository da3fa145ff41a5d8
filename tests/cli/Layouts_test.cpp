// The byte layouts of export --to bin, and raw bytes read back: bytes known
// by construction, round trips through the real commands, and readers that
// are not ours agreeing with what vux writes.
#include <cstdlib>
#include <functional>
#include <regex>

#include "CliFixtures.h"
#include "ReadBack.h"

namespace {

using BlackAt = std::function<bool(int, int)>;

// A plain (P1) PBM of the picture.
Bytes PlainPbm(int width, int height, const BlackAt& black) {
    // In a P1 file a 1 is a black pixel, so the predicate maps straight to the digits. The header
    // gives width before height, and the loops run y outside x because PBM lists pixels row by row
    // from the top.
    std::string text = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += black(x, y) ? "1 " : "0 ";
        }
        text += "\n";
    }
    return Bytes(text.begin(), text.end());
}

// The picture as `vux show --ascii` draws it, frame and all.
std::string Framed(int width, int height, const BlackAt& black) {
    // The same rule closes the frame above and below, so the text has height + 2 lines of width +
    // 2 characters: 8 lines of 15 for a 13 x 6 picture. Comparing the whole string therefore
    // checks the size as well as each pixel.
    const std::string rule = "+" + std::string(static_cast<std::size_t>(width), '-') + "+\n";
    std::string out = rule;
    for (int y = 0; y < height; ++y) {
        out += "|";
        for (int x = 0; x < width; ++x) {
            out += black(x, y) ? '#' : '.';
        }
        out += "|\n";
    }
    return out + rule;
}

// Used to name the failing command in test messages. Nothing is quoted, so a word holding spaces
// can't be told from two words.
std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// The status check does not stop the caller: after a failed command the output is still returned
// and the caller's own comparison runs on it. Copying from begin to end keeps zero bytes, which
// binary layouts are full of.
Bytes Out(const VuxResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return Bytes(result.out.begin(), result.out.end());
}

// A 16 x 16 L: a stem in column 1 from row 2 to 12, a foot in row 12 from
// column 1 to 9. No rotation or flip maps it onto itself.
bool LShape(int x, int y) {
    // The two strokes share the pixel at (1, 12), so 11 stem pixels and 9 foot pixels make 19
    // black ones, the count that the info test expects.
    return (x == 1 && y >= 2 && y <= 12) || (y == 12 && x >= 1 && x <= 9);
}

// Three rows of 10: the width is no multiple of 8 and the height fills
// three rows of a page of eight.
bool Small(int x, int y) {
    // The strings are indexed without a bounds check, so x must stay within 0-9 and y within 0-2;
    // a picture made from this has to be 10 x 3.
    static const char* const rows[] = {"#........#", ".#......#.", "###......."};
    return rows[y][x] == '#';
}

// Rows of 16 pixels in rows-msb: two bytes a row, `zero` rows of 00 00 first.
Bytes RowsMsb(int zeroRowsBefore, const std::vector<Bytes>& rows, int zeroRowsAfter) {
    // An element of rows may hold several rows, as the result of Repeated does, and is appended
    // unchanged. Bit order plays no part here, so the rows-lsb cases use it too. The counts must
    // add up to 16 rows: 2 before, 10 + 1 given and 3 after make 32 bytes.
    Bytes bytes(static_cast<std::size_t>(2 * zeroRowsBefore), 0);
    for (const Bytes& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    bytes.resize(bytes.size() + static_cast<std::size_t>(2 * zeroRowsAfter), 0);
    return bytes;
}

// Repeats the whole sequence and not each byte: {0x40, 0x00} taken 10 times gives 20 bytes, ten
// rows of a picture 16 pixels wide.
Bytes Repeated(const Bytes& row, int times) {
    Bytes bytes;
    for (int i = 0; i < times; ++i) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// Expected bytes are written out by hand instead of being computed, so a mistake that export and
// show had in common can't hide here as it could in a round trip.
TEST(Layouts, BytesOfAnAsymmetricPicture) {
    TempDir dir;
    const std::string l = dir.Write("l.pbm", PlainPbm(16, 16, LShape));
    const std::string small = dir.Write("small.pbm", PlainPbm(10, 3, Small));
    struct Row {
        std::string picture;
        std::vector<std::string> options;
        Bytes bytes;
    };
    // Joins runs of bytes into one expected file. In the table Bytes{0x00, 0xFC} lists two values
    // while Bytes(14, 0) is fourteen zeros, so swapping braces and parentheses changes the length.
    auto concat = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // A page byte covers eight rows of one column, with its top row in bit 0 for pages-lsb and bit
    // 7 for pages-msb: rows 2-7 give 0xFC or 0x3F. A row byte covers eight columns of one row, the
    // leftmost in bit 7 for rows-msb and bit 0 for rows-lsb: column 1 gives 0x40 or 0x02, and the
    // foot's columns 1-9 give 7F C0 or FE 03. Both pages of a 16 x 16 picture take 16 bytes, 32 in
    // all.
    const std::vector<Row> rows = {
        // Page 0: the stem's rows 2-7 in column 1; page 1: its rows 8-12 and
        // the foot in row 12 (bit 4) of columns 1-9.
        {l,
         {"--layout", "pages-lsb"},
         concat({Bytes{0x00, 0xFC}, Bytes(14, 0), Bytes{0x00, 0x1F}, Bytes(8, 0x10), Bytes(6, 0)})},
        {l,
         {"--layout", "pages-msb"},
         concat({Bytes{0x00, 0x3F}, Bytes(14, 0), Bytes{0x00, 0xF8}, Bytes(8, 0x08), Bytes(6, 0)})},
        {l,
         {"--layout", "rows-msb"},
         RowsMsb(2, {Repeated({0x40, 0x00}, 10), Bytes{0x7F, 0xC0}}, 3)},
        {l,
         {"--layout", "rows-lsb"},
         RowsMsb(2, {Repeated({0x02, 0x00}, 10), Bytes{0xFE, 0x03}}, 3)},
        // Turned clockwise the stem lies along row 1 (columns 3-13) and the
        // foot hangs from column 3 (rows 1-9).
        {l,
         {"--layout", "rows-msb", "--rotate", "90"},
         RowsMsb(1, {Bytes{0x1F, 0xFC}, Repeated({0x10, 0x00}, 8)}, 6)},
        {l,
         {"--layout", "pages-lsb", "--rotate", "90"},
         concat({Bytes{0x00, 0x00, 0x00, 0xFE}, Bytes(10, 0x02), Bytes(2, 0), Bytes{0, 0, 0, 0x03},
                 Bytes(12, 0)})},
        {l,
         {"--layout", "rows-msb", "--rotate", "180"},
         RowsMsb(3, {Bytes{0x03, 0xFE}, Repeated({0x00, 0x02}, 10)}, 2)},
        {l,
         {"--layout", "rows-msb", "--rotate", "270"},
         RowsMsb(6, {Repeated({0x00, 0x08}, 8), Bytes{0x3F, 0xF8}}, 1)},
        {l,
         {"--layout", "rows-msb", "--flip", "h"},
         RowsMsb(2, {Repeated({0x00, 0x02}, 10), Bytes{0x03, 0xFE}}, 3)},
        {l,
         {"--layout", "rows-msb", "--flip", "v"},
         RowsMsb(3, {Bytes{0x7F, 0xC0}, Repeated({0x40, 0x00}, 10)}, 2)},
        // Rotating then flipping left to right transposes: the stem along
        // row 1 from column 2, the foot down column 12.
        {l,
         {"--layout", "rows-msb", "--rotate", "90", "--flip", "h"},
         RowsMsb(1, {Bytes{0x3F, 0xF8}, Repeated({0x00, 0x08}, 8)}, 6)},
        // 10 x 3: rows end in 0 bits, the page's rows 3-7 are 0.
        {small, {"--layout", "rows-msb"}, {0x80, 0x40, 0x40, 0x80, 0xE0, 0x00}},
        {small, {"--layout", "rows-lsb"}, {0x01, 0x02, 0x02, 0x01, 0x07, 0x00}},
        {small, {"--layout", "pages-lsb"}, {0x05, 0x06, 0x04, 0, 0, 0, 0, 0, 0x02, 0x01}},
        {small, {"--layout", "pages-msb"}, {0xA0, 0x60, 0x20, 0, 0, 0, 0, 0, 0x40, 0x80}},
    };
    for (const Row& row : rows) {
        // The size passed is the picture's own, so no pixel is cropped or added and only the
        // layout, rotation and flip decide the bytes. A picture other than l is taken to be the 10
        // x 3 one, so a third picture needs its own size here.
        std::vector<std::string> args = {
            "export", row.picture, "--to", "bin", "--size", row.picture == l ? "16x16" : "10x3"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        EXPECT_EQ(Out(Vux(args)), row.bytes) << Join(args);
    }
}

// Runs 4 layouts by 4 rotations by 3 flip choices, 48 round trips. Show must undo what export did,
// so the expected drawing is the same upright picture each time.
TEST(Layouts, EveryLayoutReadsBackToTheSamePixels) {
    TempDir dir;
    // 13 x 6: neither side a multiple of 8, and no symmetry.
    const BlackAt pattern = [](int x, int y) { return (x * 7 + y * 3) % 5 == 0 || x == y + 4; };
    const std::string picture = dir.Write("p.pbm", PlainPbm(13, 6, pattern));
    const std::string expected = Framed(13, 6, pattern);
    for (const char* layout : {"pages-lsb", "pages-msb", "rows-msb", "rows-lsb"}) {
        for (const char* rotate : {"0", "90", "180", "270"}) {
            for (const char* flip : {"", "h", "v"}) {
                // Both commands get this one list. The size stays 13x6 even for a quarter turn,
                // since it names the upright picture and not the turned one stored in the file.
                std::vector<std::string> options = {"--size", "13x6",     "--layout",
                                                    layout,   "--rotate", rotate};
                if (*flip != '\0') {
                    options.insert(options.end(), {"--flip", flip});
                }
                const std::string bin = dir.File("p.bin");
                std::vector<std::string> write = {"export", picture, "--to", "bin", "-o", bin};
                write.insert(write.end(), options.begin(), options.end());
                // Each pass overwrites the same file, so a failed export has to end the test;
                // otherwise show would read the bytes of the combination before.
                ASSERT_EQ(Vux(write).status, 0);
                std::vector<std::string> show = {"show", bin, "--ascii"};
                show.insert(show.end(), options.begin(), options.end());
                EXPECT_EQ(Vux(show).out, expected) << Join(show);
            }
        }
    }
}

TEST(Layouts, InvertedForASetWhiteDisplayBothWays) {
    TempDir dir;
    const std::string picture = dir.Write("l.pbm", PlainPbm(16, 16, LShape));
    const std::vector<std::string> options = {"--size", "16x16", "--layout", "rows-msb",
                                              "--invert"};
    std::vector<std::string> write = {"export", picture, "--to", "bin"};
    write.insert(write.end(), options.begin(), options.end());
    const Bytes bytes = Out(Vux(write));
    // The round trip below would also pass if both commands ignored --invert. This byte rules that
    // out: row 0 of the L is white, which is 0x00 without the option.
    EXPECT_EQ(bytes.front(), 0xFF) << "the white top row is all set bits";
    const std::string bin = dir.Write("l.bin", bytes);
    std::vector<std::string> show = {"show", bin, "--ascii"};
    show.insert(show.end(), options.begin(), options.end());
    EXPECT_EQ(Vux(show).out, Framed(16, 16, LShape));
}

// What ImageMagick, a reader and writer that is not ours, makes of a picture.
class ImageMagick : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without the program
        // reports a skip and not a failure.
        if (std::system("convert -version > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ImageMagick's convert is not installed; the readers are not compared";
        }
    }
    Bytes Convert(const std::string& input, const std::string& output) {
        const std::string command = "convert '" + input + "' '" + output + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // The output argument carries a format prefix that ImageMagick reads and the file system
        // must not see: "pbm:/x/a.pbm" is read back from "/x/a.pbm". Without a colon, find gives
        // npos, which wraps to 0 when 1 is added, and the whole string is the path.
        return ReadBytes(output.substr(output.find(':') + 1));
    }
    TempDir dir;
};

TEST_F(ImageMagick, RowsMsbIsThePbmBodyAndRowsLsbTheXbm) {
    // A black and white bitmap of 21 x 11, read by both programs.
    const std::string picture =
        dir.Write("p.bmp", Bmp24(21, 11, [](int x, int y) {
                      // The black last column puts a set bit next to the padding in each row. 21
                      // pixels take 3 bytes with 3 bits to spare, so a padding or edge mistake
                      // shows up in the comparison.
                      return (x + 2 * y) % 7 < 3 || x == 20 ? vcl::clBlack : vcl::clWhite;
                  }));
    const Bytes pbm = Convert(picture, "pbm:" + dir.File("magick.pbm"));
    const std::string header = "P4\n21 11\n";
    // The slice below drops exactly these 9 characters, so a header of another form has to stop
    // the test here. What remains is the raster, 11 rows of 3 bytes.
    ASSERT_EQ(std::string(pbm.begin(), pbm.begin() + static_cast<long>(header.size())), header);
    const Bytes rowsMsb =
        Out(Vux({"export", picture, "--size", "21x11", "--layout", "rows-msb", "--to", "bin"}));
    EXPECT_EQ(rowsMsb, Bytes(pbm.begin() + static_cast<long>(header.size()), pbm.end()));
    EXPECT_EQ(Out(Vux({"export", picture, "--size", "21x11", "--to", "pbm"})), pbm);

    const Bytes xbm = Convert(picture, "xbm:" + dir.File("magick.xbm"));
    const std::string text(xbm.begin(), xbm.end());
    Bytes xbmBytes;
    // Matches only two-digit values written with 0x, so the decimal width and height in the XBM's
    // defines are passed over and just the image bytes are collected.
    const std::regex hex("0x([0-9a-fA-F]{2})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hex);
         it != std::sregex_iterator(); ++it) {
        xbmBytes.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
    }
    EXPECT_EQ(
        Out(Vux({"export", picture, "--size", "21x11", "--layout", "rows-lsb", "--to", "bin"})),
        xbmBytes);
}

TEST(Layouts, LargePicturesInEveryPictureFormat) {
    // A PNG of this size needs several of deflate's stored blocks.
    TempDir dir;
    const BlackAt pattern = [](int x, int y) { return (x / 3 + y / 5) % 2 == 0; };
    // Even at one bit a pixel, 700 rows of 138 bytes, each with PNG's filter byte, come to 97,300
    // bytes, while a stored block holds at most 65,535.
    const std::string picture = dir.Write("big.pbm", PlainPbm(1100, 700, pattern));
    for (const char* format : {"png", "pbm", "xbm"}) {
        const Bytes file = Out(Vux({"export", picture, "--size", "1100x700", "--to", format}));
        const auto image = ReadBack(format, file);
        ASSERT_TRUE(image) << format;
        ASSERT_EQ(image->width, 1100) << format;
        ASSERT_EQ(image->height, 700) << format;
        // Samples 100 rows of 367 pixels per format. The step of 3 has no factor in common with 8,
        // so the samples fall on every bit position of a byte. The assertion ends the test at the
        // first wrong pixel instead of reporting thousands.
        for (int y = 0; y < 700; y += 7) {
            for (int x = 0; x < 1100; x += 3) {
                ASSERT_EQ(image->Black(x, y), pattern(x, y)) << format << " " << x << "," << y;
            }
        }
    }
}

TEST(Layouts, SizeRendersPicturesAtTheTarget) {
    TempDir dir;
    // The left and top edges are inside and the right and bottom ones outside. The inner function
    // captures by value because it outlives the call that made it.
    auto rect = [](int left, int top, int width, int height) -> BlackAt {
        return [=](int x, int y) {
            return x >= left && x < left + width && y >= top && y < top + height;
        };
    };
    const std::string square =
        dir.Write("square.bmp", Bmp24(50, 50, [](int, int) { return vcl::clBlack; }));
    const std::string wide =
        dir.Write("wide.bmp", Bmp24(8, 2, [](int, int) { return vcl::clBlack; }));
    const std::string corner =
        dir.Write("corner.bmp", Bmp24(30, 30, [](int x, int y) {
                      return x >= 25 && y >= 25 ? vcl::clBlack : vcl::clWhite;
                  }));
    struct Row {
        std::vector<std::string> args;
        int width;
        int height;
        BlackAt black;
    };
    // With --fit the picture is scaled to the largest size that fits and centred: 50 x 50 in 20 x
    // 10 becomes 10 x 10 at x = (20 - 10) / 2 = 5, and 8 x 2 in 16 x 16 becomes 16 x 4 at y = 6.
    // Without it pixels keep their size and the top-left part is taken: 28 x 27 keeps columns
    // 25-27 and rows 25-26 of the black corner. A crop moves the origin first, so from 24,24 the
    // corner starts at 1,1.
    const std::vector<Row> rows = {
        {{square, "--size", "20x10", "--fit"}, 20, 10, rect(5, 0, 10, 10)},
        {{wide, "--size", "16x16", "--fit=nearest"}, 16, 16, rect(0, 6, 16, 4)},
        {{corner, "--size", "28x27"}, 28, 27, rect(25, 25, 3, 2)},
        {{corner, "--size", "5x5", "--crop", "24,24,6,6"}, 5, 5, rect(1, 1, 4, 4)},
        {{corner, "--size", "12x4", "--invert"}, 12, 4, rect(0, 0, 12, 4)},
        {{square, "--size", "9x3", "--dither", "atkinson"}, 9, 3, rect(0, 0, 9, 3)},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"show", "--ascii"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        EXPECT_EQ(Vux(args).out, Framed(row.width, row.height, row.black)) << Join(args);
    }
}

TEST(RawInput, ReadByEveryCommand) {
    TempDir dir;
    const std::string l = dir.Write("l.pbm", PlainPbm(16, 16, LShape));
    const std::string bin = dir.Write(
        "frame.bin",
        Out(Vux({"export", l, "--size", "16x16", "--layout", "pages-msb", "--to", "bin"})));
    const std::vector<std::string> layout = {"--size", "16x16", "--layout", "pages-msb"};
    // Raw bytes carry no size or layout of their own, so each command on the file must be given
    // the options that it was exported with.
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), layout.begin(), layout.end());
        return Vux(args);
    };
    const VuxResult info = with({"info", bin});
    EXPECT_EQ(info.out, bin + "\n" +
                            "  kind: raw bytes\n"
                            "  layout: 16 x 16, pages-msb\n"
                            "  length: 32 bytes (exact)\n"
                            "  black pixels: 19 of 256\n");
    // Converted between layouts: pages-msb bytes to a PBM, the same picture.
    EXPECT_EQ(Out(with({"export", bin, "--to", "pbm"})),
              Out(Vux({"export", l, "--size", "16x16", "--to", "pbm"})));
    // convert writes the 96 x 48 screen, the picture in its top-left corner
    // as for the picture itself.
    const std::string screen = dir.File("frame.bit");
    ASSERT_EQ(with({"convert", bin, "-o", screen}).status, 0);
    EXPECT_EQ(ReadBytes(screen), VuxConvert(dir, l));
}

TEST(RawInput, LengthMustBeTheLayouts) {
    TempDir dir;
    // One byte short for both shapes tried here: 16 x 16 in rows takes 16 x 2 = 32 bytes, and 8 x
    // 31 in pages takes 8 columns by 4 pages, the last page only partly used, also 32.
    const std::string bin = dir.Write("frame.bin", Bytes(31, 0));
    const VuxResult show = Vux({"show", bin, "--size", "16x16", "--layout", "rows-msb"});
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "vux: " + bin + ": has 31 bytes; 16 x 16, rows-msb takes 32\n");
    // For the same defect show fails with status 1, while info succeeds and describes the
    // mismatch. No layout is named, so this also pins pages-lsb as the default.
    const VuxResult info = Vux({"info", bin, "--size", "8x31", "--rotate", "180"});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("  layout: 8 x 31, pages-lsb, rotated 180\n"
                            "  length: 31 bytes (short by 1)\n"
                            "  vux: refuses it: has 31 bytes; 8 x 31, pages-lsb, rotated 180 "
                            "takes 32\n"),
              std::string::npos)
        << info.out;
    // Without a layout option the name is no kind vux reads, as in the window.
    EXPECT_EQ(Vux({"show", bin}).err, "vux: " + bin + ": Unknown picture file extension (.bin)\n");
}

TEST(Usage, LayoutOptions) {
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // The input files are not created by this test, so each message must come from checking the
    // options before a file is opened. Sizes 0 and 4097 lie just outside the accepted range at
    // either end.
    const std::vector<Row> rows = {
        {{"show", "a.bin", "--size", "0x5"}, "--size takes WxH, each from 1 to 4096, not '0x5'"},
        {{"show", "a.bin", "--size", "4097x8"},
         "--size takes WxH, each from 1 to 4096, not '4097x8'"},
        {{"show", "a.bin", "--size", "12"}, "--size takes WxH, each from 1 to 4096, not '12'"},
        {{"show", "a.bin", "--layout", "pages"},
         "--layout takes pages-lsb, pages-msb, rows-msb or rows-lsb, not 'pages'"},
        {{"show", "a.bin", "--rotate", "45"}, "--rotate takes 0, 90, 180 or 270, not '45'"},
        {{"show", "a.bin", "--flip", "x"}, "--flip takes h or v, not 'x'"},
        {{"export", "a.bmp", "--to", "bin", "--c-style", "arduino"}, "--c-style is for --to c"},
        {{"export", "a.bmp", "--to", "c", "--c-style", "cpp"},
         "--c-style takes header, plain or arduino, not 'cpp'"},
        {{"export", "a.bmp", "--to", "c", "--name", "int"},
         "--name 'int' is a keyword or a reserved name in C or C++"},
        {{"export", "a.bmp", "--to", "c", "--name", "__logo"},
         "--name '__logo' is a keyword or a reserved name in C or C++"},
        {{"export", "a.bmp", "--to", "c", "--name", "HIGH"},
         "--name 'HIGH' is defined by Arduino's core or the C library"},
        {{"show", "a.bmp", "--c-style", "plain"}, "unknown option '--c-style' for show"},
    };
    for (const Row& row : rows) {
        const VuxResult result = Vux(row.args);
        // Status 2 marks a mistake in the command line, apart from the 1 given for a file of the
        // wrong length.
        EXPECT_EQ(result.status, 2) << row.message;
        EXPECT_EQ(result.err, "vux: " + row.message + "\nTry 'vux --help' for more information.\n");
    }
}

}  // namespace
