// Exit codes and messages for bad usage and bad files, outputs that are
// never half-written, and what info and show tell.
#include <filesystem>

#include "CliFixtures.h"
#include "graphics/MetafileIconData.h"

using namespace vcl;

namespace {

// Each row runs vux once and expects status 2, the exact message and an empty standard output. The
// files the rows name are not created here, so bad usage has to be found before any input is
// opened; a file that can't be opened would give status 1 instead.
TEST(Usage, BadUsageExitsWithTwo) {
    // The arguments as they follow the program name, and the message without the "vux: " in front
    // and the hint line after it, which the loop adds.
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // Several rows sit just past a limit: 256 for a threshold up to 255, -101 for a brightness
    // from -100, 0.09 for a gamma from 0.1. "1,2,3" fails for having three numbers, while
    // "0,0,0,5" has four and fails for its width of 0, so the two crop messages differ. Values
    // come both as a separate argument and after '='. The row with a bare --fit shows that its
    // value may be left out: the complaint is about two modes, not about a missing value.
    const std::vector<Row> rows = {
        {{}, "no command given"},
        {{"paint", "x.bmp"}, "unknown command 'paint'"},
        {{"convert", "x.bmp"}, "convert needs -o OUT or -d DIR"},
        {{"convert", "-o", "out.bit"}, "no input file given"},
        {{"convert", "a.bmp", "b.bmp", "-o", "out.bit"},
         "-o names one output; use -d DIR for several inputs"},
        {{"convert", "a.bmp", "-o", "x", "-d", "y"}, "give either -o or -d, not both"},
        {{"convert", "a.bmp", "-o"}, "-o needs a value"},
        {{"convert", "a.bmp", "-o", "x", "--threshold", "256"},
         "--threshold takes a whole number from 0 to 255, not '256'"},
        {{"convert", "a.bmp", "-o", "x", "--crop", "1,2,3"},
         "--crop takes X,Y,W,H (four whole numbers), not '1,2,3'"},
        {{"convert", "a.bmp", "-o", "x", "--crop", "0,0,0,5"},
         "--crop needs X and Y of 0 or more and W and H above 0"},
        {{"convert", "a.bmp", "-o", "x", "--dither", "random"},
         "--dither takes none, floyd-steinberg, atkinson, bayer, jarvis-judice-ninke, stucki, "
         "burkes, "
         "sierra, sierra-two-row, sierra-lite or blue-noise, not 'random'"},
        {{"convert", "a.bmp", "-o", "x", "--fit=bicubic"},
         "--fit takes nearest or area, not 'bicubic'"},
        {{"convert", "a.bmp", "-o", "x", "--stretch=cubic"},
         "--stretch takes nearest or area, not 'cubic'"},
        {{"convert", "a.bmp", "-o", "x", "--fit", "--fill=nearest"},
         "give only one of --fit, --fill and --stretch"},
        {{"convert", "a.bmp", "-o", "x", "--offset", "3"},
         "--offset takes X,Y (two whole numbers), not '3'"},
        {{"convert", "a.bmp", "-o", "x", "--brightness", "-101"},
         "--brightness takes a whole number from -100 to 100, not '-101'"},
        {{"convert", "a.bmp", "-o", "x", "--contrast=1.5"},
         "--contrast takes a whole number from -100 to 100, not '1.5'"},
        {{"convert", "a.bmp", "-o", "x", "--gamma", "0.09"},
         "--gamma takes a number from 0.1 to 10, not '0.09'"},
        {{"convert", "a.bmp", "-o", "x", "--gamma", "nan"},
         "--gamma takes a number from 0.1 to 10, not 'nan'"},
        {{"info", "a.bit", "--gamma", "2"}, "unknown option '--gamma' for info"},
        {{"convert", "a.bmp", "-o", "x", "--ascii"}, "unknown option '--ascii' for convert"},
        {{"export", "a.bit"}, "export needs --to c, bin, pbm, png, xbm, bmp or gif"},
        {{"export", "a.bit", "--to", "tiff"},
         "--to takes c, bin, pbm, png, xbm, bmp or gif, not 'tiff'"},
        {{"export", "a.bit", "--to", "c", "--name", "9lives"},
         "--name takes a C identifier, not '9lives'"},
        {{"export", "a.bit", "b.bit", "--to", "bin"}, "export of several inputs needs -d DIR"},
        {{"info", "a.bit", "--invert"}, "unknown option '--invert' for info"},
        {{"convert", "-", "-", "-d", "x"}, "standard input ('-') can be read only once"},
        {{"info", "-"}, "info reads named files, not standard input"},
        {{"convert", "-", "-d", "x"},
         "-d names outputs after their inputs; for standard input use -o"},
        {{"convert", "a.bmp", "-o", "x", "--from", "png"},
         "--from names the kind of standard input ('-'), which is not read"},
        {{"convert", "-", "-o", "x", "--from", "tga"},
         "--from takes bit, bmp, ico, emf, wmf, png, jpeg, gif, webp, tiff, pbm, c, xbm or raw, "
         "not 'tga'"},
        {{"convert", "a.bmp", "-d", "-"}, "-d takes a folder; for standard output use -o -"},
        {{"show", "a.bmp", "-n"}, "unknown option '-n' for show"},
    };
    // The checks are EXPECT, so one wrong message doesn't hide the rows after it; the message
    // printed with the status tells which row failed.
    for (const Row& row : rows) {
        const VuxResult result = Vux(row.args);
        EXPECT_EQ(result.status, 2) << row.message;
        // Comparing the whole text also proves that a command line gets one complaint and one
        // hint, with nothing before or after them.
        EXPECT_EQ(result.err, "vux: " + row.message + "\nTry 'vux --help' for more information.\n");
        EXPECT_EQ(result.out, "");
    }
}

// Help is asked for alone and after a command. "convert --help" has neither input nor output,
// which would be bad usage on its own, so --help has to win over those checks.
TEST(Usage, HelpAndVersion) {
    EXPECT_EQ(Vux({"--help"}).status, 0);
    EXPECT_NE(Vux({"convert", "--help"}).out.find("Usage: vux COMMAND"), std::string::npos);
    const VuxResult version = Vux({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this tests that the output begins
    // with "vux " without fixing the version number.
    EXPECT_EQ(version.out.rfind("vux ", 0), 0u);
}

// Ten inputs go into one run: eight fail, each in its own way, and the good ones stand first and
// last. The last one shows that the run went on after every failure, and the status of 1 shows
// that the failures still count.
TEST(Failures, OneBadFileDoesNotStopTheOthers) {
    TempDir dir;
    const std::string good = dir.Write("good.bmp", Bmp24(10, 10, Gradient));
    // Sixteen bytes, more than the 14 of a BMP file header, so the header can be read in full and
    // is then refused for what it holds.
    const std::string text = dir.Write("text.bmp", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o',
                                                         'r', 'l', 'd', ' ', 'a', 'n', 'd', ' '});
    // Ten bytes are fewer than the 14 of a BMP file header, so the data runs out first. That is
    // why this file gets "Stream read error" and text.bmp gets "not valid".
    const std::string tiny = dir.Write("tiny.bmp", Bytes(10, 'B'));
    const std::string tga = dir.Write("photo.tga", Bytes(20, 0));
    // The length is exactly right for a screen, 96 x 48 / 8 = 576 bytes, so only the upper-case
    // extension can be the reason for the refusal: extensions are matched by case.
    const std::string upper = dir.Write("SCREEN.BIT", Bytes(576, 0));
    const std::string cursor = dir.Write("cursor.ico", BuildIcon(2));
    const std::string wmf = dir.Write("plain.wmf", BuildWmf());
    // Two paths that are not created, one of each kind, because the messages differ: the one for a
    // .bmp repeats the path, the one for a .bit does not.
    const std::string missing = dir.File("missing.bmp");
    const std::string missingBit = dir.File("missing.bit");
    const std::string good2 = dir.Write("good2.bit", Bytes(576, 0xFF));
    // The folder "out" doesn't exist yet; the run has to create it before the first good output
    // can be written.
    const VuxResult result = Vux({"convert", good, text, tiny, tga, upper, cursor, wmf, missing,
                                  missingBit, good2, "-d", dir.File("out")});
    EXPECT_EQ(result.status, 1);
    // One exact string for the whole of standard error: the messages must come in the order of the
    // inputs, and neither good file may add a line.
    EXPECT_EQ(result.err, "vux: " + text + ": Bitmap image is not valid\n" +  //
                              "vux: " + tiny + ": Stream read error\n" +      //
                              "vux: " + tga + ": Unknown picture file extension (.tga)\n" +
                              "vux: " + upper + ": Unknown picture file extension (.BIT)\n" +
                              "vux: " + cursor + ": Icon image is not valid\n" +  //
                              "vux: " + wmf + ": Metafile is not valid\n" +       //
                              "vux: " + missing + ": Cannot open file " + missing + "\n" +
                              "vux: " + missingBit + ": Error opening file for read\n");
    // A 10 x 10 picture still gives a full screen of 576 bytes; the output's size doesn't follow
    // the picture's.
    EXPECT_EQ(ReadBytes(dir.File("out/good.bit")).size(), 576u);
    EXPECT_EQ(ReadBytes(dir.File("out/good2.bit")), Bytes(576, 0xFF));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/text.bit")));
}

// An output that already exists may change only when the conversion succeeds. The first half fails
// on purpose and looks for the old three bytes; the second succeeds over a longer file.
TEST(Failures, ExistingOutputIsKeptWhenTheInputFails) {
    TempDir dir;
    const std::string out = dir.Write("keep.bit", Bytes{1, 2, 3});
    const VuxResult result = Vux({"convert", dir.Write("bad.bmp", Bytes{'X', 'Y'}), "-o", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadBytes(out), (Bytes{1, 2, 3}));
    // A longer file is replaced whole by exactly 576 bytes.
    const std::string longer = dir.Write("long.bit", Bytes(5000, 7));
    // ASSERT, because the two checks below mean nothing if this conversion failed. The old file is
    // 5000 bytes, so writing over its start without cutting it would leave 4424 old bytes behind.
    ASSERT_EQ(Vux({"convert", dir.Write("s.bit", Bytes(576, 9)), "-o", longer}).status, 0);
    EXPECT_EQ(ReadBytes(longer), Bytes(576, 9));
    // The folder must hold keep.bit, bad.bmp, long.bit and s.bit and nothing else. A fifth entry
    // would be a leftover of the failed or of the successful write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              4)
        << "no temporary file left beside the outputs";
}

// Three ways an output can't be written: a folder has its name, an earlier input of the same run
// has taken it, or a plain file stands where the output folder should be.
TEST(Failures, UnwritableOutputs) {
    TempDir dir;
    const std::string in = dir.Write("in.bit", Bytes(576, 1));
    // A folder in the output's place makes opening it for writing fail for every user, even one
    // whom file permissions don't stop.
    std::filesystem::create_directory(dir.File("folder.bit"));
    VuxResult result = Vux({"convert", in, "-o", dir.File("folder.bit")});
    EXPECT_EQ(result.status, 1);
    // The path in the message is the output's, not the input's, since the input was read without
    // trouble.
    EXPECT_EQ(result.err, "vux: " + dir.File("folder.bit") + ": Error opening file for write\n");

    std::filesystem::create_directory(dir.File("sub"));
    // The same file name in another folder but with different bytes, 2 instead of 1. Both inputs
    // map to out/in.bit, and the bytes found there tell which one was written.
    const std::string second = dir.Write("sub/in.bit", Bytes(576, 2));
    result = Vux({"convert", in, second, "-d", dir.File("out")});
    EXPECT_EQ(result.status, 1) << "two inputs of one name would overwrite each other";
    EXPECT_NE(result.err.find("was already written by this run"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("out/in.bit")), Bytes(576, 1)) << "the first output stays";

    // An existing plain file named as the -d folder, so the folder can't be created.
    dir.Write("plain", Bytes{});
    result = Vux({"convert", in, "-d", dir.File("plain")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vux: " + dir.File("plain") + ": Cannot create folder\n");
}

// A .bit file of the wrong length is not an error for info: the status stays 0, and the two lines
// tell how far the length is off and what the window would do with the file.
TEST(Info, ScreenFileLengths) {
    TempDir dir;
    struct Row {
        std::size_t size;
        std::string length;
        std::string window;
    };
    // The differences are taken from 576: 576 - 100 = 476 bytes short, 600 - 576 = 24 bytes long.
    // The empty file is treated as any other short one.
    const std::vector<Row> rows = {
        {100, "100 bytes (short by 476)",
         "draws the 100 bytes, leaves the rest white and says \"Error: Not enough pixels read\""},
        {0, "0 bytes (short by 576)",
         "draws the 0 bytes, leaves the rest white and says \"Error: Not enough pixels read\""},
        {576, "576 bytes (exact)", "draws all 576 bytes, no message"},
        {600, "600 bytes (long by 24)",
         "draws the first 576 bytes and ignores the other 24, no message"},
    };
    for (const Row& row : rows) {
        // Each row writes the same name again, so Write has to replace the file whole; otherwise
        // the empty row would still find the 100 bytes of the row before it.
        const std::string path = dir.Write("s.bit", Bytes(row.size, 0x03));
        const VuxResult result = Vux({"info", path});
        EXPECT_EQ(result.status, 0);
        // The label in front and the newline behind pin the whole line, so extra words at its end
        // would fail the test.
        EXPECT_NE(result.out.find("  length: " + row.length + "\n"), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("  window: " + row.window + "\n"), std::string::npos)
            << result.out;
    }
}

// One run over three kinds of picture, compared as one text: the reports come in the order of the
// arguments, each headed by its path.
TEST(Info, PicturesAsTheWindowSeesThem) {
    TempDir dir;
    BmpFields greys;
    greys.width = 20;
    greys.height = 10;
    greys.bitCount = 8;
    // 40 is 0x28 and 200 is 0xC8, hence #282828 and #C8C8C8 in the report. Black is third on
    // purpose: the reduction takes the first two entries, so black in the table doesn't help and a
    // save sets no pixel.
    greys.table = {RGB(40, 40, 40), RGB(200, 200, 200), clBlack};
    // In a BMP header, 0 here would mean the full 256 colours of an 8-bit picture; 3 makes the
    // table as short as the one given.
    greys.coloursUsed = 3;
    greys.pixels = Rows(20, 10, 8, [](int x, int) { return static_cast<std::uint32_t>(x % 3); });
    const VuxResult result =
        Vux({"info", dir.Write("greys.bmp", BuildBmp(greys)),
             dir.Write("deep.bmp", Bmp24(30, 20, Gradient)), dir.Write("i.ico", BuildIcon())});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string expected = dir.File("greys.bmp") + "\n" +
                                 "  kind: Windows bitmap (40-byte header)\n"
                                 "  size: 20 x 10\n"
                                 "  bit count: 8\n"
                                 "  compression: none\n"
                                 "  colour table: 3 colours: #282828, #C8C8C8, #000000 (black)\n"
                                 "  pixel format: 8 bits\n"
                                 "  bit-depth message: yes\n"
                                 "  reduction colours: #282828, #C8C8C8; neither is exact black, "
                                 "so a save sets no pixel\n" +
                                 dir.File("deep.bmp") + "\n" +
                                 "  kind: Windows bitmap (40-byte header)\n"
                                 "  size: 30 x 20\n"
                                 "  bit count: 24\n"
                                 "  compression: none\n"
                                 "  colour table: none\n"
                                 "  pixel format: 24 bits\n"
                                 "  bit-depth message: yes\n"
                                 "  reduction colours: #000000 (black), #FFFFFF (white)\n" +
                                 dir.File("i.ico") + "\n" +
                                 "  kind: icon\n"
                                 "  size: 2 x 2\n"
                                 "  window: reads it, then replaces it by an empty bitmap\n"
                                 "  pixel format: device-dependent\n"
                                 "  bit-depth message: yes\n"
                                 "  reduction colours: none: the bitmap is empty; a save writes "
                                 "576 bytes 0x00\n";
    EXPECT_EQ(result.out, expected);

    // No file of this name was written, so info fails as convert does, with status 1 and the path
    // both before and inside the message.
    const VuxResult bad = Vux({"info", dir.File("nothing.gif")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "vux: " + dir.File("nothing.gif") + ": Cannot open file " +
                           dir.File("nothing.gif") + "\n");
}

// Only two opposite corner pixels are set, so a swapped axis, a reversed bit order or a lost last
// row or column would show up.
TEST(Show, DrawsPixelsAndPages) {
    TempDir dir;
    Bytes bytes(576, 0);
    // A byte holds eight pixels of one column, the lowest bit on top. Byte 0 is column 0 of page
    // 0. Byte 575 is 5 * 96 + 95, so column 95 of page 5, and its bit 7 is row 5 * 8 + 7 = 47.
    bytes[0] = 0x01;    // (0, 0)
    bytes[575] = 0x80;  // (95, 47)
    const std::string path = dir.Write("s.bit", bytes);

    const VuxResult ascii = Vux({"show", path, "--ascii"});
    EXPECT_EQ(ascii.status, 0);
    // 99 characters with the newline, the length of every line in the ASCII drawing. The checks
    // below cut and count by it.
    const std::string rule = "+" + std::string(96, '-') + "+\n";
    EXPECT_EQ(ascii.out.substr(0, rule.size()), rule);
    EXPECT_EQ(ascii.out.substr(rule.size(), 99), "|#" + std::string(95, '.') + "|\n");
    // 48 rows and a rule above and below: 50 lines of 99, or 4950 characters.
    EXPECT_EQ(ascii.out.size(), (48 + 2) * rule.size());
    EXPECT_NE(ascii.out.find("|" + std::string(95, '.') + "#|\n" + rule), std::string::npos);

    const VuxResult grid = Vux({"show", path, "--ascii", "--grid"});
    EXPECT_NE(grid.out.find("+ page 0 "), std::string::npos);
    EXPECT_NE(grid.out.find("+ page 5 "), std::string::npos);
    // Six page rules and the bottom one make 55 lines. The product holds only if a rule with a
    // page label in it is as long as a plain one.
    EXPECT_EQ(grid.out.size(), (48 + 7) * rule.size()) << "one rule per page and one at the bottom";

    // Half blocks: rows 0 and 1 share a line; (0, 0) is an upper half block.
    const VuxResult blocks = Vux({"show", path});
    EXPECT_NE(blocks.out.find("\u2502\u2580 "), std::string::npos);
    // Row 47 is the lower one of the pair 46 and 47, so the last pixel is a lower half block,
    // followed by the frame, the end of the line and the bottom left corner.
    EXPECT_NE(blocks.out.find("\u2584\u2502\n\u2514"), std::string::npos);
}

}  // namespace
