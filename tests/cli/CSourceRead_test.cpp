// C source and XBM read back: the shapes other converters and libraries
// write, several arrays as frames, --array, words in either order, and
// clear errors naming the line for what cannot be read.
#include <sstream>

#include "CliFixtures.h"

namespace {

// Hands on the standard output and records a failure, with vux's message, if the status is not 0.
// The test goes on, so a later comparison may fail as well.
std::string Text(const VuxResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// The picture as show --ascii draws it, without its frame.
std::string Drawn(const std::string& shown) {
    std::string rows;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        // A row of the picture starts with '|' and has another frame character at its end; other
        // lines are passed over. Cutting one character off each side leaves the pixels, so
        // \"|#..#|\" becomes \"#..#\".
        if (line.size() > 2 && line[0] == '|') {
            rows += line.substr(1, line.size() - 2) + "\n";
        }
    }
    return rows;
}

// The options go after the file and --ascii, and a run that fails is reported through Text, so
// callers compare only the drawing.
std::string Show(const std::string& file, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"show", file, "--ascii"};
    args.insert(args.end(), options.begin(), options.end());
    return Drawn(Text(Vux(args)));
}

// 16 x 4: an arrow pointing right, and two dots.
const char* const kArrow =
    "....#...........\n"
    "#######.......#.\n"
    "....#...........\n"
    "..............#.\n";

TEST(CSourceRead, TheShapesOtherToolsWrite) {
    TempDir dir;
    struct Row {
        std::string name;
        std::string text;
        std::vector<std::string> options;  // what the file does not say
    };
    // Each row writes the same arrow another way. Its top row, \"....#...\", is 0x08 with the
    // leftmost pixel in bit 7 and 0x10 with it in bit 0, as XBM has it. In pages a byte is a
    // column: column 4 is black in rows 0 to 2, so 1 + 2 + 4 = 7, and column 14 in rows 1 and 3,
    // so 2 + 8 = 10. Without --endian a word is little: 0x02fe stands for the bytes fe 02.
    const std::vector<Row> rows = {
        // A web converter's Arduino output: rows, leftmost pixel in bit 7,
        // and a table of pointers that is no picture.
        {"image2cpp.h",
         "// 'arrow', 16x4px\n"
         "const unsigned char epd_bitmap_arrow [] PROGMEM = {\n"
         "\t0x08, 0x00, 0xfe, 0x02, 0x08, 0x00, 0x00, 0x02\n"
         "};\n"
         "const int epd_bitmap_allArray_LEN = 1;\n"
         "const unsigned char* epd_bitmap_allArray[1] = {\n"
         "\tepd_bitmap_arrow\n"
         "};\n",
         {"--size", "16x4", "--layout", "rows-msb"}},
        // XBM as u8g2 keeps it in a header: its size beside it.
        {"u8g2.h",
         "#define arrow_width 16\n"
         "#define arrow_height 4\n"
         "static const unsigned char arrow_bits[] U8X8_PROGMEM = {\n"
         "   0x10, 0x00, 0x7f, 0x40, 0x10, 0x00, 0x00, 0x40 };\n",
         {}},
        // Decimal, octal and binary, suffixes, comments anywhere, a
        // function and a structure passed over, in an extern "C" block.
        {"mixed.c",
         "#include <stdint.h>\n"
         "#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
         "struct image { int w, h; const uint8_t *data; };\n"
         "static int area(struct image i) { return i.w * i.h; }\n"
         "/* the arrow */ static const uint8_t arrow[8] = { 8 /* top */, 0,\n"
         "    0b11111110, 02, // middle\n"
         "    0x08u, 0, 0UL, 0B00000010 };\n"
         "const struct image arrow_image = { 16, 4, arrow };\n"
         "#ifdef __cplusplus\n}\n#endif\n",
         {"--size", "16x4", "--layout", "rows-msb"}},
        // A page per row of 8 pixels, as OLED buffers are: the top row in
        // bit 0 of each column's byte.
        {"pages.h",
         "const uint8_t arrow[] = {2,2,2,2,7,2,2,0,0,0,0,0,0,0,10,0};\n",
         {"--size", "16x4"}},
        // Words of 16 bits, the first byte the most significant.
        {"words.h",
         "static const uint16_t arrow[4] = { 0x0800, 0xfe02, 0x0800, 0x0002 };\n",
         {"--size", "16x4", "--layout", "rows-msb", "--endian", "big"}},
        {"words-little.h",
         "static const unsigned short arrow[] = { 0x0008, 0x02fe, 0x0008, 0x0200 };\n",
         {"--size", "16x4", "--layout", "rows-msb"}},
        {"picture.xbm",
         "#define arrow_width 16\n#define arrow_height 4\n"
         "static char arrow_bits[] = {\n 0x10,0x00,0x7f,0x40,0x10,0x00,0x00,0x40};\n",
         {}},
    };
    for (const Row& row : rows) {
        const std::string file = dir.Write(row.name, Bytes(row.text.begin(), row.text.end()));
        std::vector<std::string> options = row.options;
        // Each row gets the size, also those that give it already and those whose file states it.
        // An option given twice with the same value is accepted, and so is a size that agrees with
        // the file's own.
        options.insert(options.end(), {"--size", "16x4"});
        EXPECT_EQ(Show(file, options), kArrow) << row.name;
    }
}

TEST(CSourceRead, ArraysAreFramesAndArrayPicksOne) {
    TempDir dir;
    // An 8 x 2 picture in rows takes 2 bytes, one a row, so each of these arrays is one frame. The
    // two-dimensional film gives three, named film[0] to film[2]. Each frame has one dot in its
    // top row, one pixel further right than in the frame before.
    const std::string text =
        "const uint8_t one[2] = { 0x80, 0x00 };\n"
        "const uint8_t two[2] = { 0x40, 0x00 };\n"
        "const uint8_t film[3][2] = { { 0x20, 0 }, { 0x10, 0 }, { 0x08, 0 } };\n";
    const std::string file = dir.Write("frames.h", Bytes(text.begin(), text.end()));
    const std::vector<std::string> layout = {"--size", "8x2", "--layout", "rows-msb"};
    const VuxResult all = Vux({"export", file, "--to", "pbm", "-d", dir.File("out"), layout[0],
                               layout[1], layout[2], layout[3]});
    ASSERT_EQ(all.status, 0) << all.err;
    // Five frames in order: the dot moves right.
    for (int frame = 0; frame < 5; ++frame) {
        const Bytes pbm = ReadBytes(dir.File("out/frames-00" + std::to_string(frame) + ".pbm"));
        // The header \"P4\\n8 2\\n\" takes 7 bytes and the two rows one byte each. The size is an
        // ASSERT because the next line reads byte 7, the top row. For frame 3 it is 0x80 >> 3 =
        // 0x10.
        ASSERT_EQ(pbm.size(), 7u + 2u);
        EXPECT_EQ(pbm[7], 0x80 >> frame) << frame;
    }
    std::vector<std::string> options = layout;
    options.insert(options.end(), {"--array", "film[1]"});
    // film[1] holds 0x10, which is the fourth pixel from the left when bit 7 is the first.
    EXPECT_EQ(Show(file, options), "...#....\n........\n");
    const std::string info = Text(Vux({"info", file, "--array", "film", "--size", "8x2"}));
    // The name without an index takes all three frames of film and leaves out one and two.
    EXPECT_NE(info.find("  kind: C source, 3 arrays read\n"), std::string::npos) << info;
    const VuxResult missing = Vux({"show", file, "--array", "three", "--size", "8x2"});
    // The status is 1, not the 2 of a usage error: the command line is well formed, and only the
    // file shows that the name does not exist. The message lists the names that could be given, in
    // the order of the file.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vux: " + file + ": no array named three; it has one, two, film[0], " +
                               "film[1], film[2]\n");
}

TEST(CSourceRead, MalformedTextNamesTheLine) {
    TempDir dir;
    struct Row {
        std::string text;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"const uint8_t a[] = { 1, 2,\n  3 4 };\n", "line 2: expected ',' or '}' in a, not '4'"},
        {"const uint8_t a[] = { 1,\n FOO };\n", "line 2: 'FOO' is not a number, in a"},
        {"const uint8_t a[] = {\n\n 0x100 };\n", "line 3: 0x100 does not fit in 8 bits, in a"},
        {"const int16_t a[] = { -32769 };\n", "line 1: -32769 does not fit in 16 bits, in a"},
        {"const uint8_t a[] = { 0x1g };\n", "line 1: '0x1g' is not a whole number, in a"},
        {"const uint8_t a[2] = { 1, 2, 3 };\n", "line 1: a holds 3 numbers, more than its 2"},
        {"/* a\n comment\n", "line 1: a comment opens here and is never closed"},
        {"const char *s = \"open\n;\n", "line 1: a string opens here and is never closed"},
        {"\nconst uint8_t a[] = { 1, 2\n", "line 2: '{' opens here and is never closed"},
        {"void f(void) {\n", "line 1: '{' opens here and is never closed"},
        {"int x;\n}\n", "line 2: '}' closes nothing"},
        {"const uint8_t a[4000000000] = { 1 };\n", "Out of system resources"},
        {"int x = 3;\n",
         "no array of numbers found (a bitmap is an array of char, uint8_t, "
         "uint16_t or uint32_t)"},
        {"/* a: 8 x 2, rows-msb, upside down, 2 bytes */\nconst uint8_t a[] = { 1, 2 };\n",
         "line 1: the comment above a says 'upside down', which vux does not read"},
        {"/* a: 8 x 2, rows-msb, 2 bytes */\nconst uint8_t a[] = { 1, 2, 3 };\n",
         "line 2: a has 3 bytes; 8 x 2, rows-msb takes 2"},
        {"const uint8_t a[] = { 1, 2 };\n",
         "line 1: a has 2 bytes; 96 x 48, pages-lsb takes 576; give its size with --size and "
         "--layout (vux guess ranks them)"},
        {"/* a: 8 x 2, rows-msb, 2 bytes */\nconst uint16_t a[] = { 1 };\n",
         "line 2: a holds 16-bit numbers, but its comment describes bytes"},
    };
    for (const Row& row : rows) {
        const std::string file = dir.Write("bad.h", Bytes(row.text.begin(), row.text.end()));
        // No size or layout is given, so it comes from the comment above the array or else is 96 x
        // 48 in pages-lsb. That takes 96 * 48 / 8 = 576 bytes, the figure in the error for the
        // array of 2 bytes.
        const VuxResult result = Vux({"show", file});
        // Text that cannot be read exits with 1, as a fault of the input. The 2 is for errors in
        // the arguments or in a manifest.
        EXPECT_EQ(result.status, 1) << row.text;
        EXPECT_EQ(result.err, "vux: " + file + ": " + row.error + "\n") << row.text;
    }
}

// Standard input that opens as C is read as C; info tells each array.
TEST(CSourceRead, StandardInputAndInfo) {
    TempDir dir;
    const std::string source = dir.File("logo.h");
    // 576 bytes fill a 96 x 48 picture, the size that is taken when none is given. 0x81 has two
    // bits set, so 1152 of the 4608 pixels are black, the count info has to report below.
    const std::string bit = dir.Write("logo.bit", Bytes(576, 0x81));
    ASSERT_EQ(Vux({"export", bit, "--to", "c", "--name", "logo", "-o", source}).status, 0);
    const std::string info = Text(Vux({"info", source}));
    EXPECT_NE(info.find("  kind: C source, 1 array read\n"), std::string::npos) << info;
    EXPECT_NE(info.find("  array logo: line "), std::string::npos) << info;
    // The C export writes size and layout in a comment above the array, and info says that it took
    // them from there. That is why the source can be read back without --size or --layout.
    EXPECT_NE(info.find(", 576 bytes; 96 x 48, pages-lsb from its comment; 1152 of 4608 pixels "
                        "black\n"),
              std::string::npos)
        << info;
    std::ostringstream out;
    std::ostringstream err;
    const Bytes text = ReadBytes(source);
    // The stream is passed to vux by address through console.in, so it has to live until RunVux
    // returns.
    std::istringstream in(std::string(text.begin(), text.end()));
    cli::Console console;
    console.in = &in;
    // RunVux is called directly here because the test has to supply the standard input itself. The
    // input \"-\" has no file name to go by, so only the text can tell that it is C.
    EXPECT_EQ(cli::RunVux({"convert", "-", "-o", "-"}, out, err, console), 0) << err.str();
    // The bytes of logo.bit come back unchanged after the way through the C header and standard
    // input.
    EXPECT_EQ(out.str(), std::string(576, '\x81'));
}

}  // namespace
