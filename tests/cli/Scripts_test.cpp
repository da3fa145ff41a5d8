// vux in scripts: '-' for standard input and output with the kind told by
// the signature, --no-clobber, --verbose, --fit=MODE, show on terminals and
// locales, deterministic batches on many threads (C headers of many inputs
// among them), raw bytes on standard input, and the option pipeline's memory
// bounded on a picture that only declares a huge size, at any --size.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "CliFixtures.h"
#include "Encoders.h"
#include "GifBuilder.h"
#include "ProgramPath.h"
#include "graphics/MetafileIconData.h"

using namespace vcl;

namespace {

// Runs vux with a console of the test's choosing in process; a tested
// program has its own console, and only the input is given to it.
VuxResult VuxWith(const std::vector<std::string>& args, cli::Console console,
                  const Bytes& input = {}) {
    if (const std::optional<std::string> program = TestedProgram()) {
        return RunProgram(*program, args, std::string(input.begin(), input.end()));
    }
    std::istringstream in(std::string(input.begin(), input.end()));
    console.in = &in;
    std::ostringstream out;
    std::ostringstream err;
    VuxResult result;
    result.status = cli::RunVux(args, out, err, console);
    result.out = out.str();
    result.err = err.str();
    return result;
}

Bytes Piped(const Bytes& input, const std::vector<std::string>& args) {
    const VuxResult result = VuxWith(args, {}, input);
    EXPECT_EQ(result.status, 0) << result.err;
    return Bytes(result.out.begin(), result.out.end());
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST(StandardStreams, TheSignatureTellsTheKind) {
    TempDir dir;
    struct Row {
        std::string file;
        Bytes bytes;
    };
    const std::vector<Row> rows = {
        {"a.bmp", Bmp24(120, 60, Gradient)},
        {"a.png", EncodePng(GradientImage(100, 50))},
        {"a.jpg", EncodeJpeg(GradientImage(100, 50), 90)},
        {"a.gif", BuildGif(30, 20, {clBlack, clWhite},
                           std::vector<GifFrame>{GifFrame(20, std::vector<std::uint8_t>(30, 0))})},
        {"a.webp", EncodeWebp(GradientImage(100, 50))},
        {"a.pbm", {'P', '1', '\n', '2', ' ', '1', '\n', '1', ' ', '0', '\n'}},
        {"a.ico", BuildIcon()},
        {"a.emf", BuildEmf()},
        {"a.wmf", BuildPlaceable()},
    };
    for (const Row& row : rows) {
        if (!ReadsKind(row.file.substr(2), row.bytes)) {
            continue;  // WebP, where Windows has no codec for it
        }
        const Bytes named = VuxConvert(dir, dir.Write(row.file, row.bytes));
        EXPECT_EQ(Piped(row.bytes, {"convert", "-", "-o", "-"}), named) << row.file;
    }
    // Ink somewhere, so the comparisons above are not all of empty screens.
    EXPECT_NE(Piped(rows[0].bytes, {"convert", "-", "-o", "-"}), Bytes(576, 0));

    const Bytes screen(576, 0x5A);
    const VuxResult unknown = VuxWith({"convert", "-", "-o", "-"}, {}, screen);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err,
              "vux: standard input: Unknown picture kind; name it with --from (a "
              "screen file has no signature: --from bit)\n");
    EXPECT_EQ(Piped(screen, {"convert", "-", "--from", "bit", "-o", "-"}), screen);
    EXPECT_EQ(Piped(rows[1].bytes, {"export", "-", "--from=png", "--to", "bin"}),
              Piped(rows[1].bytes, {"convert", "-", "-o", "-"}));
}

// The real program in a pipe: bytes in, bytes out, nothing on standard error.
TEST(StandardStreams, RoundTripThroughAPipe) {
    TempDir dir;
    const std::string picture = dir.Write("p.bmp", Bmp24(96, 48, Gradient));
    const std::string command = "cat " + Quoted(picture) + " | " + ProgramForShell() +
                                " convert - -o - 2>" + Quoted(dir.File("err")) + " | " +
                                ProgramForShell() + " export - --from bit --to pbm > " +
                                Quoted(dir.File("out.pbm"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir.File("err")), Bytes{});
    ASSERT_EQ(Vux({"export", picture, "--to", "pbm", "-o", dir.File("direct.pbm")}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("out.pbm")), ReadBytes(dir.File("direct.pbm")));
}

TEST(Overwriting, NoClobberRefusesExistingOutputsOnly) {
    TempDir dir;
    const std::string a = dir.Write("a.bit", Bytes(576, 1));
    const std::string b = dir.Write("b.bit", Bytes(576, 2));
    std::filesystem::create_directory(dir.File("out"));
    const std::string kept = dir.Write("out/a.bit", Bytes{9});
    VuxResult result = Vux({"convert", a, b, "-d", dir.File("out"), "-n"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vux: " + kept + ": exists; not overwritten (--no-clobber)\n");
    EXPECT_EQ(ReadBytes(kept), Bytes{9});
    EXPECT_EQ(ReadBytes(dir.File("out/b.bit")), Bytes(576, 2));
    // Without it an existing output is replaced, as always.
    result = Vux({"convert", a, "-o", kept});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadBytes(kept), Bytes(576, 1));
}

TEST(Options, FitTakesItsModeOnlyAfterAnEqualsSign) {
    TempDir dir;
    const std::string wide = dir.Write("wide.bmp", Bmp24(8, 2, [](int, int) { return clBlack; }));
    const std::string nearest = dir.Write("nearest", Bmp24(4, 4, [](int, int) { return clBlack; }));
    // "nearest" after --fit is a file, not the mode.
    const VuxResult result = Vux({"convert", wide, "--fit", nearest, "-d", dir.File("out")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vux: " + nearest + ": Unknown picture file extension (.)\n");
    Bytes band(576, 0);  // rows 12..35 black: the 8 x 2 picture scaled 12 times
    for (int x = 0; x < 96; ++x) {
        band[static_cast<std::size_t>(96 + x)] = 0xF0;
        band[static_cast<std::size_t>(192 + x)] = 0xFF;
        band[static_cast<std::size_t>(288 + x)] = 0xFF;
        band[static_cast<std::size_t>(384 + x)] = 0x0F;
    }
    EXPECT_EQ(ReadBytes(dir.File("out/wide.bit")), band);
    EXPECT_EQ(VuxConvert(dir, wide, {"--fit=nearest"}), band);
    EXPECT_EQ(VuxConvert(dir, wide, {"--fit=area"}), band);
}

TEST(Verbose, OneLinePerFile) {
    TempDir dir;
    const std::string a = dir.Write("a.bit", Bytes(576, 1));
    const std::string gif = dir.Write(
        "g.gif", BuildGif(4, 4, {clBlack}, std::vector<GifFrame>(2, GifFrame(4, {0, 0, 0, 0}))));
    const VuxResult result = Vux({"convert", a, gif, "-d", dir.File("out"), "-v"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "vux: " + a + " -> " + dir.File("out/a.bit") + "\nvux: " + gif + " -> " +
                              dir.File("out/g-000.bit") + " ... " + dir.File("out/g-001.bit") +
                              " (2 frames)\n");
}

TEST(Show, FollowsTheLocaleAndTellsWhenTheScreenDoesNotFit) {
    SKIP_FOR_PROGRAM("the test plays the terminal and locale in process");
    TempDir dir;
    const std::string path = dir.Write("s.bit", Bytes(576, 0));
    cli::Console console;
    console.utf8 = false;
    VuxResult result = VuxWith({"show", path}, console);
    EXPECT_EQ(result.out.substr(0, 3), "+--") << "ASCII when the locale is not UTF-8";
    EXPECT_EQ(result.err, "");

    console.utf8 = true;
    console.outIsTerminal = true;
    console.columns = 80;
    result = VuxWith({"show", path}, console);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.substr(0, 3), "\u250C");
    EXPECT_EQ(result.err,
              "vux: show: the screen takes 98 columns with its frame and this "
              "terminal has 80; its lines will wrap\n");
    console.columns = 98;
    EXPECT_EQ(VuxWith({"show", path}, console).err, "");
    // The frame follows --size.
    EXPECT_EQ(VuxWith({"show", path, "--size", "96x8"}, console).err, "");
    EXPECT_EQ(VuxWith({"show", path, "--size", "120x8"}, console).err,
              "vux: show: the screen takes 122 columns with its frame and this "
              "terminal has 98; its lines will wrap\n");
}

// Many threads give what one gives: the same files, the same messages in
// the same order.
TEST(Batch, ThreadsChangeNothingButTheTime) {
    TempDir dir;
    std::vector<std::string> args = {"convert"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "p" + std::to_string(i);
        args.push_back(i % 7 == 3 ? dir.Write(name + ".bmp", Bytes{'B', 'M', 1})
                                  : dir.Write(name + ".bmp", Bmp24(20 + i, 30, Gradient)));
    }
    args.push_back(dir.Write("short.bit", Bytes(10, 1)));
    args.insert(args.end(), {"-d", "", "--fit", "--dither", "atkinson"});
    std::vector<VuxResult> results;
    for (const unsigned threads : {1u, 3u}) {
        args[args.size() - 4] = dir.File("out" + std::to_string(threads));
        cli::Console console;
        console.threads = threads;
        results.push_back(VuxWith(args, console));
    }
    EXPECT_EQ(results[0].status, 1);
    EXPECT_EQ(results[1].status, 1);
    EXPECT_EQ(results[0].err, results[1].err);
    EXPECT_NE(results[0].err.find("short.bit: Error: Not enough pixels read"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("out1"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(dir.File("out3/" + name))) << name;
    }
}

// The reader's 1 GiB is all the memory a conversion with options may take,
// on a 54-byte file that declares a 16384 x 21845 picture at 24 bits (its
// pixels all missing, so all black).
class Memory : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
        SKIP_FOR_PROGRAM("the cap on address space is one of a Linux process");
        if (std::system("command -v prlimit >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "prlimit is not installed";
        }
        BmpFields fields;
        fields.width = 16384;
        fields.height = 21845;
        fields.bitCount = 24;
        huge = dir.Write("huge.bmp", BuildBmp(fields));
        ASSERT_EQ(ReadBytes(huge).size(), 54u);
    }

    // Runs the real program with its address space capped at 1.7 GB: the
    // reader's 1 GiB and room for the rest, but not for a 32-bit copy of the
    // picture (2.7 GB), as the option path once made.
    static void RunWithinTheReadersCap(const std::string& arguments) {
        const std::string command =
            "prlimit --as=1700000000 " + std::string(VUX_PROGRAM) + " " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    TempDir dir;
    std::string huge;
};

TEST_F(Memory, OptionsOnAHugeDeclaredBitmapStayWithinTheReadersCap) {
    RunWithinTheReadersCap("convert " + Quoted(huge) + " -o " + Quoted(dir.File("c.bit")) +
                           " --crop 16000,21500,400,400 --fit=area --threshold 100");
    // The missing pixels are black: 384 x 345 of them fitted to 53 x 48,
    // columns 21 to 73.
    const Bytes screen = ReadBytes(dir.File("c.bit"));
    ASSERT_EQ(screen.size(), 576u);
    EXPECT_EQ(screen[20], 0x00);
    EXPECT_EQ(screen[21], 0xFF);
    EXPECT_EQ(screen[5 * 96 + 73], 0xFF);
    EXPECT_EQ(screen[5 * 96 + 74], 0x00);
}

// At the largest --size too, the picture is read a row at a time and the
// target handed on a row at a time.
TEST_F(Memory, TheLargestSizeStaysWithinTheReadersCap) {
    const std::string pbm = dir.File("huge.pbm");
    RunWithinTheReadersCap("export " + Quoted(huge) +
                           " --size 4096x4096 --fit=nearest --to pbm -o " + Quoted(pbm));
    // Scaled by 3/16 to 3072 x 4096, columns 512 to 3583 black: 512 bytes a row.
    const Bytes file = ReadBytes(pbm);
    const std::string header = "P4\n4096 4096\n";
    ASSERT_EQ(file.size(), header.size() + 512u * 4096u);
    for (const std::size_t row : {std::size_t{0}, std::size_t{4095}}) {
        const std::size_t at = header.size() + 512 * row;
        EXPECT_EQ(file[at + 63], 0x00);
        EXPECT_EQ(file[at + 64], 0xFF);
        EXPECT_EQ(file[at + 447], 0xFF);
        EXPECT_EQ(file[at + 448], 0x00);
    }
}

// One header of every input, as many threads as one, to a file or to
// standard output, and the scripting options applied to it.
TEST(CHeaderInScripts, OneHeaderOfManyInputsInABatch) {
    TempDir dir;
    std::vector<std::string> args = {"export"};
    for (int i = 0; i < 12; ++i) {
        args.push_back(dir.Write("p" + std::to_string(i) + ".bmp", Bmp24(20 + i, 12, Gradient)));
    }
    args.push_back(
        dir.Write("anim.gif",
                  BuildGif(20, 12, {clBlack, clWhite},
                           std::vector<GifFrame>{GifFrame(12, std::vector<std::uint8_t>(20, 0)),
                                                 GifFrame(12, std::vector<std::uint8_t>(20, 1))})));
    args.insert(args.end(), {"--to", "c", "--size", "20x12", "--layout", "rows-msb", "--fit"});
    std::vector<std::string> headers;
    for (const unsigned threads : {1u, 3u}) {
        cli::Console console;
        console.threads = threads;
        const VuxResult result = VuxWith(args, console);
        EXPECT_EQ(result.status, 0) << result.err;
        headers.push_back(result.out);
    }
    EXPECT_EQ(headers[0], headers[1]);
    EXPECT_NE(headers[0].find("all_images[14] = {\n    p0,\n    p1,\n"), std::string::npos)
        << headers[0];
    EXPECT_NE(headers[0].find("    anim_0,\n    anim_1,\n};"), std::string::npos);

    std::vector<std::string> toStandardOutput = args;
    toStandardOutput.insert(toStandardOutput.end(), {"-o", "-"});
    EXPECT_EQ(Vux(toStandardOutput).out, headers[0]);

    const std::string file = dir.File("all.h");
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"-o", file, "-v"});
    VuxResult result = Vux(toFile);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "vux: 13 inputs -> " + file + "\n");
    EXPECT_EQ(ReadBytes(file), Bytes(headers[0].begin(), headers[0].end()));
    toFile.back() = "-n";
    result = Vux(toFile);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vux: " + file + ": exists; not overwritten (--no-clobber)\n");

    // From standard input, named as a file of it would be but for its name.
    const Bytes picture = ReadBytes(args[1]);
    EXPECT_EQ(Piped(picture, {"export", "-", "--to", "c", "--name", "p0"}),
              Piped({}, {"export", args[1], "--to", "c"}));
}

TEST(RawInputInScripts, FromStandardInput) {
    TempDir dir;
    const std::string picture = dir.Write(
        "p.bmp", Bmp24(16, 16, [](int x, int y) { return x == y || x == 3 ? clBlack : clWhite; }));
    const std::vector<std::string> layout = {"--size", "16x16", "--layout", "rows-msb"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), layout.begin(), layout.end());
        return args;
    };
    const Bytes bytes = Piped({}, with({"export", picture, "--to", "bin"}));
    const std::string bin = dir.Write("p.bin", bytes);
    const Bytes shown = Piped({}, with({"show", bin, "--ascii"}));
    // No signature: with a layout option, raw bytes.
    EXPECT_EQ(Piped(bytes, with({"show", "-", "--ascii"})), shown);
    // Raw bytes that begin as a bitmap would: --from raw says what they are.
    Bytes bm = bytes;
    bm[0] = 'B';
    bm[1] = 'M';
    EXPECT_EQ(VuxWith(with({"show", "-", "--ascii"}), {}, bm).status, 1);
    const Bytes raw = Piped(bm, with({"show", "-", "--ascii", "--from", "raw"}));
    EXPECT_EQ(raw.size(), shown.size());
    EXPECT_NE(raw, shown);
    // Without a layout option --from raw is the screen file's layout.
    const Bytes screen(576, 0x3C);
    EXPECT_EQ(Piped(screen, {"convert", "-", "--from", "raw", "-o", "-"}), screen);
    const VuxResult shortScreen =
        VuxWith({"convert", "-", "--from", "raw", "-o", "-"}, {}, Bytes(575, 0));
    EXPECT_EQ(shortScreen.status, 1);
    EXPECT_EQ(shortScreen.err,
              "vux: standard input: has 575 bytes; 96 x 48, pages-lsb takes 576\n");
}

}  // namespace
