// vux build: a manifest's outputs made with the bytes of their commands,
// written only when they change, checked with --check, on several threads
// as on one; manifest errors with file, line and key; and no output or
// input outside the manifest's folder.
#include <chrono>
#include <filesystem>
#include <sstream>

#include "CliFixtures.h"

namespace fs = std::filesystem;

namespace {

// Calls RunVux directly instead of through Vux, because the number of threads is set on the
// Console. Both streams are kept as text, so a test can compare the messages exactly.
VuxResult VuxOn(const std::vector<std::string>& args, unsigned threads) {
    std::ostringstream out;
    std::ostringstream err;
    cli::Console console;
    console.threads = threads;
    VuxResult result;
    result.status = cli::RunVux(args, out, err, console);
    result.out = out.str();
    result.err = err.str();
    return result;
}

Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A project of ten images and one header, and a screen and a BMP beside.
class BuildTest : public ::testing::Test {
  protected:
    // Each image has its own width, from 40 to 49, and nearly all have their own stripes, so
    // inputs taken in the wrong order would change the header's bytes. For icon1, pixel (3, 2)
    // gives 3 * 2 + 2 = 8, and 8 % 7 = 1 is below 3, so it is black.
    void SetUp() override {
        fs::create_directories(dir.Path() / "art");
        for (int i = 0; i < 10; ++i) {
            dir.Write("art/icon" + std::to_string(i) + ".bmp", Bmp24(40 + i, 30, [i](int x, int y) {
                          return (x * (i + 1) + y) % 7 < 3 ? vcl::clBlack : vcl::clWhite;
                      }));
        }
        // The defaults give each output a size of 32x16 and --fit, which the outputs below keep or
        // replace. Only art exists beforehand, so a build also has to make the folders include and
        // screens.
        std::string manifest =
            "# The firmware's images.\n"
            "[defaults]\n"
            "size = \"32x16\"\n"
            "fit = true\n"
            "\n"
            "[[output]]\n"
            "file = \"include/icons.h\"\n"
            "to = \"c\"\n"
            "name = \"icons\"\n"
            "c-style = \"arduino\"\n"
            "preset = \"adafruit-drawbitmap\"\n"
            "inputs = [\n";
        for (int i = 0; i < 10; ++i) {
            manifest += "  \"art/icon" + std::to_string(i) + ".bmp\",\n";
        }
        // The inputs key is written both as a plain string and as an array, so both forms are
        // read. splash.bmp replaces the default size but keeps the fit, while sprite.bin keeps the
        // size but replaces the fit with a stretch.
        manifest +=
            "]\n"
            "\n"
            "[[output]]\n"
            "file = \"screens/splash.bit\"\n"
            "inputs = \"art/icon3.bmp\"\n"
            "to = \"bit\"\n"
            "dither = \"atkinson\"\n"
            "\n"
            "[[output]]\n"
            "file = \"splash.bmp\"\n"
            "inputs = [\"art/icon4.bmp\"]\n"
            "to = \"bmp\"\n"
            "size = \"64x32\"\n"
            "invert = true\n"
            "\n"
            "[[output]]\n"
            "file = \"sprite.bin\"\n"
            "inputs = \"art/icon5.bmp\"\n"
            "to = \"bin\"\n"
            "stretch = \"nearest\"\n"
            "layout = \"rows-msb\"\n";
        path = dir.Write("vux.toml", TextBytes(manifest));
    }

    // The bytes the equivalent vux command writes.
    Bytes Equivalent(std::vector<std::string> args) {
        // Every call writes to the same file, which is harmless because the bytes are read back
        // and returned before the next call overwrites it.
        const std::string out = dir.File("equivalent");
        args.insert(args.end(), {"-o", out});
        const VuxResult result = Vux(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return ReadBytes(out);
    }

    std::string Art(int i) const { return dir.File("art/icon" + std::to_string(i) + ".bmp"); }

    // An output as vux names it: the manifest's folder and the manifest's
    // path joined by the platform's separator (vux.exe writes a backslash).
    std::string Named(const std::string& relative) const {
        return dir.Path().string() + (TestedProgram() ? "\\" : "/") + relative;
    }

    TempDir dir;
    // The manifest SetUp writes, and the one the tests hand to vux build.
    std::string path;
};

TEST_F(BuildTest, MakesTheBytesOfTheEquivalentCommands) {
    // The thread count of 0 here and of 1 at the end of the test must lead to the same header.
    const VuxResult built = VuxOn({"build", path}, 0);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");
    std::vector<std::string> header = {"export"};
    // The images are listed in the manifest's order, because the order of the inputs decides the
    // order of the pictures in the header.
    for (int i = 0; i < 10; ++i) {
        header.push_back(Art(i));
    }
    // Other names of the inputs change nothing but the header's top.
    header.insert(header.end(), {"--to", "c", "--name", "icons", "--c-style", "arduino", "--preset",
                                 "adafruit-drawbitmap", "--size", "32x16", "--fit"});
    EXPECT_EQ(ReadBytes(dir.File("include/icons.h")), Equivalent(header));
    // An output with to = "bit" matches vux convert, whereas the other three match vux export.
    EXPECT_EQ(ReadBytes(dir.File("screens/splash.bit")),
              Equivalent({"convert", Art(3), "--size", "32x16", "--fit", "--dither", "atkinson"}));
    EXPECT_EQ(
        ReadBytes(dir.File("splash.bmp")),
        Equivalent({"export", Art(4), "--to", "bmp", "--size", "64x32", "--fit", "--invert"}));
    // Its own scaling replaces the defaults' --fit.
    EXPECT_EQ(ReadBytes(dir.File("sprite.bin")),
              Equivalent({"export", Art(5), "--to", "bin", "--stretch=nearest", "--layout",
                          "rows-msb", "--size", "32x16"}));
    // One thread makes the same.
    const Bytes parallel = ReadBytes(dir.File("include/icons.h"));
    // The header is removed so that the second build has to make it. Left in place it would count
    // as up to date, and the comparison would only read the first build's file again.
    fs::remove(dir.File("include/icons.h"));
    ASSERT_EQ(VuxOn({"build", path}, 1).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("include/icons.h")), parallel);
}

// Takes one project through its states in order: nothing built, built, built again without a
// change, one input changed, and rebuilt. Each step relies on the files the step before it left
// behind.
TEST_F(BuildTest, CheckFailsAfterAChangeAndPassesAfterABuild) {
    const VuxResult missing = Vux({"build", "--check", path});
    // Outputs that are missing or out of date give status 1, which keeps them apart from a faulty
    // manifest, which gives 2.
    EXPECT_EQ(missing.status, 1);
    // The message is searched for, not compared whole, because the other three outputs are missing
    // at this point too.
    EXPECT_NE(
        missing.err.find("vux: " + Named("include/icons.h") + ": missing; vux build makes it\n"),
        std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(dir.File("include"))) << "--check writes nothing";

    ASSERT_EQ(Vux({"build", path}).status, 0);
    EXPECT_EQ(Vux({"build", "--check", path}).status, 0);

    // Nothing changed: nothing is written again.
    const auto written = fs::last_write_time(dir.File("include/icons.h"));
    // The header is dated back an hour so that any rewrite shows. Without this, a rewrite soon
    // after the first build could leave the same time on a file system with coarse time stamps.
    fs::last_write_time(dir.File("include/icons.h"), written - std::chrono::hours(1));
    const VuxResult again = Vux({"build", "-v", path});
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(fs::last_write_time(dir.File("include/icons.h")), written - std::chrono::hours(1));
    EXPECT_NE(again.err.find(": up to date (vux export "), std::string::npos) << again.err;

    // One input changes: only its output differs.
    dir.Write("art/icon7.bmp", Bmp24(40, 30, Gradient));
    // icon7 is an input of the header alone; the other outputs use icon3, icon4 and icon5. The
    // error text can therefore be compared whole, which also proves that no other output is
    // reported.
    const VuxResult changed = Vux({"build", "--check", path});
    EXPECT_EQ(changed.status, 1);
    EXPECT_EQ(changed.err, "vux: " + Named("include/icons.h") +
                               ": differs from what its inputs make; vux build remakes it\n");
    ASSERT_EQ(Vux({"build", path}).status, 0);
    EXPECT_EQ(Vux({"build", "--check", path}).status, 0);
}

// Each row is a whole manifest with one mistake and the exact message for it, including the line.
// A change to the wording of a message, or to a list of allowed values, has to be made here as
// well.
TEST_F(BuildTest, ManifestErrorsNameFileLineAndKey) {
    struct Row {
        std::string manifest;
        std::string error;  // after "vux: FILE:"
    };
    const std::string output = "[[output]]\nfile = \"a.h\"\ninputs = [\"art/icon0.bmp\"]\n";
    const std::vector<Row> rows = {
        {output + "to = \"c\"\ncolour = \"red\"\n",
         "5: colour: unknown; a key is file, inputs or an option of vux export without its "
         "dashes"},
        {output + "to = \"c\"\nthreshold = 300\n",
         "5: threshold: --threshold takes a whole number from 0 to 255, not '300'"},
        {output + "to = \"c\"\ninvert = \"yes\"\n", "5: invert: takes true or false"},
        {output + "to = \"c\"\nsize = true\n", "5: size: takes a value, not true or false"},
        {output + "to = \"c\"\nfit = \"bicubic\"\n",
         "5: fit: --fit takes nearest or area, not "
         "'bicubic'"},
        {output + "to = \"png\"\nword = 16\n", "5: word: --word is for --to c"},
        {output + "to = \"c\"\nlinear = true\n",
         "5: linear: --linear is for --dither floyd-steinberg, atkinson, bayer, "
         "jarvis-judice-ninke, stucki, burkes, sierra, sierra-two-row, sierra-lite and blue-noise"},
        {output + "to = \"tiff\"\n", "4: to: takes bit, c, bin, pbm, png, xbm, bmp or gif"},
        {output, "1: an [[output]] needs to = \"c, bin, pbm, png, xbm, bmp or gif\""},
        {"[[output]]\ninputs = [\"art/icon0.bmp\"]\nto = \"c\"\n", "1: an [[output]] needs a file"},
        {"[[output]]\nfile = \"a.h\"\nto = \"c\"\n", "1: an [[output]] needs inputs"},
        {"[[output]]\nfile = \"a.png\"\nto = \"png\"\ninputs = [\"art/icon0.bmp\", "
         "\"art/icon1.bmp\"]\n",
         "4: inputs: only a C header (to = \"c\"), a GIF or a compressed bin takes several "
         "inputs"},
        {"[defaults]\nfile = \"a.h\"\n" + output + "to = \"c\"\n",
         "2: file: belongs to an [[output]], not to [defaults]"},
        {output + "to = \"c\"\n[outputs]\nfile = \"a.h\"\n",
         "5: outputs: unknown; a manifest has a [defaults] table and [[output]] tables"},
        {"", "1: names no output; add an [[output]] table"},
        {"[[output]]\nfile = \"a.h\"\ninputs = [\n",
         "3: Error while parsing array: encountered "
         "end-of-file"},
        {output + "to = \"c\"\nverbose = true\n",
         "5: verbose: unknown; a key is file, inputs or an option of vux export without its "
         "dashes"},
    };
    for (const Row& row : rows) {
        // Each row overwrites the same bad.toml, so the path in the expected message stays the
        // same throughout.
        const std::string bad = dir.Write("bad.toml", TextBytes(row.manifest));
        const VuxResult result = Vux({"build", bad});
        EXPECT_EQ(result.status, 2) << row.manifest;
        // No space follows the colon after the path, because the row's text starts with the line
        // number, as in bad.toml:5: colour.
        EXPECT_EQ(result.err, "vux: " + bad + ":" + row.error + "\n") << row.manifest;
        EXPECT_FALSE(fs::exists(dir.File("a.h")));
    }
    // A manifest that cannot be opened has no line to report. The path appears twice, once from
    // vux's prefix and once within the message about opening the file.
    const VuxResult missing = Vux({"build", dir.File("none.toml")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "vux: " + dir.File("none.toml") + ": Cannot open file " +
                               dir.File("none.toml") + "\n");
}

// A refused path: the key that names it, its value, and why.
struct Refusal {
    // Either file or inputs. ExpectRefused fills in the other one with a valid path.
    std::string key;
    std::string value;
    // The wording that follows the quoted value, without the final newline.
    std::string problem;
};

// Each manifest is refused with its line and key, and nothing is written.
void ExpectRefused(const TempDir& dir, const std::vector<Refusal>& rows) {
    for (const Refusal& row : rows) {
        std::string manifest = "[[output]]\nto = \"c\"\n";
        manifest += row.key == "file" ? "inputs = \"art/icon0.bmp\"\n" : "file = \"x.h\"\n";
        manifest += row.key + " = \"" + row.value + "\"\n";
        const std::string bad = dir.Write("bad.toml", TextBytes(manifest));
        const VuxResult result = Vux({"build", bad});
        EXPECT_EQ(result.status, 2) << row.value;
        EXPECT_EQ(result.err,
                  "vux: " + bad + ":4: " + row.key + ": '" + row.value + "' " + row.problem + "\n");
    }
    // Only the rows that refuse an input name x.h as their output. For the rows that refuse a
    // file, the callers check that the target outside still has its text.
    EXPECT_FALSE(fs::exists(dir.File("x.h")));
}

// A manifest from someone else's branch cannot reach outside its folder:
// not with "..", not with an absolute path, not through a symbolic link.
TEST_F(BuildTest, NothingOutsideTheManifestsFolder) {
    TempDir elsewhere;
    // The text serves as a marker: if any of the builds wrote through to this file, the comparison
    // at the end of the test would fail.
    const std::string target = elsewhere.Write("target.h", TextBytes("keep me\n"));
    // The path climbs out of the project and down into the other temporary folder. It leads to the
    // real target when both folders have the same parent, so a build that followed it would
    // overwrite the marker.
    const std::string escaped = "../" + elsewhere.Path().filename().string() + "/target.h";
    ExpectRefused(
        dir, {
                 {"file", escaped, "has '..'; paths in a manifest stay inside its folder"},
                 {"file", target, "is absolute; paths in a manifest are relative to its folder"},
                 {"inputs", "/etc/hostname",
                  "is absolute; paths in a manifest are relative to its folder"},
             });
    EXPECT_EQ(ReadBytes(target), TextBytes("keep me\n"));
}

TEST_F(BuildTest, NothingOutsideTheManifestsFolderThroughASymbolicLink) {
    SKIP_FOR_PROGRAM(
        "Wine shows a Windows program the Linux symbolic links the test makes as "
        "the files and folders they lead to");
    TempDir elsewhere;
    const std::string target = elsewhere.Write("target.h", TextBytes("keep me\n"));
    // One link leads to a folder and the other straight to a file. Neither path is absolute or
    // contains '..', so its text alone gives no reason to refuse it; the link has to be resolved
    // first.
    fs::create_directory_symlink(elsewhere.Path(), dir.Path() / "link");
    fs::create_symlink(target, dir.Path() / "linked.h");
    const std::string problem = "leads outside the manifest's folder through a symbolic link";
    // The last row reads through the link instead of writing, since an input from outside the
    // folder is refused just as an output is.
    ExpectRefused(dir, {
                           {"file", "link/target.h", problem},
                           {"file", "linked.h", problem},
                           {"inputs", "link/target.h", problem},
                       });
    EXPECT_EQ(ReadBytes(target), TextBytes("keep me\n"));
}

}  // namespace
