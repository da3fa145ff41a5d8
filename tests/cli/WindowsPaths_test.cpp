// The paths a Windows user types: a drive letter, and folders parted by \ or
// / or both. Wine shows the Linux file system as drive Z:, so each path is
// the test folder's own, written the Windows way; every form must name the
// same files as the Linux form does. And names beyond ASCII, written as
// they were given by every way vux makes an output's path.
#include <filesystem>
#include <set>

#include "CliFixtures.h"
#include "GifBuilder.h"

namespace {

namespace fs = std::filesystem;

// The test folder's path on drive Z:, with sep between its parts.
std::string OnDriveZ(const std::string& linuxPath, char sep) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path) {
        c = c == '/' ? sep : c;
    }
    return path;
}

TEST(WindowsPaths, DriveLettersAndEitherSeparatorNameTheSameFiles) {
    if (!TestedProgram()) {
        GTEST_SKIP() << "drive letters and \\ are Windows paths: tested against vux.exe";
    }
    TempDir dir;
    fs::create_directories(dir.File("in"));
    fs::create_directories(dir.File("out"));
    dir.Write("in/a.bmp", Bmp24(30, 20, Gradient));
    dir.Write("in/b.bmp", Bmp24(200, 10, Gradient));
    const Bytes a = VuxConvert(dir, dir.File("in/a.bmp"));
    const Bytes b = VuxConvert(dir, dir.File("in/b.bmp"));
    ASSERT_NE(a, b);

    const std::string back = OnDriveZ(dir.Path().string(), '\\');
    const std::string slash = OnDriveZ(dir.Path().string(), '/');
    const struct {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, Bytes>> outputs;  // under the test folder
    } rows[] = {
        {{"convert", back + "\\in\\a.bmp", "-o", back + "\\out\\a1.bit"}, {{"out/a1.bit", a}}},
        {{"convert", slash + "/in/a.bmp", "-o", slash + "/out/a2.bit"}, {{"out/a2.bit", a}}},
        {{"convert", back + "/in\\a.bmp", "-o", slash + "\\out/a3.bit"}, {{"out/a3.bit", a}}},
        {{"convert", back + "\\in\\*.bmp", "-d", back + "\\out\\all"},
         {{"out/all/a.bit", a}, {"out/all/b.bit", b}}},
    };
    for (const auto& row : rows) {
        fs::create_directories(dir.File("out/all"));
        const VuxResult result = Vux(row.args);
        EXPECT_EQ(result.status, 0) << ::testing::PrintToString(row.args) << "\n" << result.err;
        for (const auto& [output, bytes] : row.outputs) {
            EXPECT_EQ(ReadBytes(dir.File(output)), bytes) << ::testing::PrintToString(row.args);
        }
    }

    // An expanded pattern keeps the folder as it was written.
    const VuxResult listed = Vux({"info", back + "\\in\\*.bmp"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find(back + "\\in\\a.bmp"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find(back + "\\in\\b.bmp"), std::string::npos) << listed.out;
}

// The names in a folder, as the file system holds them; none when there is
// no such folder.
std::set<std::string> Listed(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.insert(it->path().filename().string());
    }
    return names;
}

TEST(WindowsPaths, NamesBeyondAsciiAreWrittenAsGiven) {
    TempDir dir;
    // A path as vux is given it: on drive Z: with \ for vux.exe.
    const auto typed = [&](const std::string& relative) {
        const std::string path = dir.File(relative);
        return TestedProgram() ? OnDriveZ(path, '\\') : path;
    };
    const std::vector<std::string> names = {"Grüße", "Καλημέρα", "画像"};
    fs::create_directories(dir.File("in"));
    std::vector<std::string> inputs;
    std::set<std::string> screens;
    for (std::size_t i = 0; i < names.size(); ++i) {
        dir.Write("in/" + names[i] + ".bmp", Bmp24(20 + static_cast<int>(i), 10, Gradient));
        inputs.push_back(typed("in/" + names[i] + ".bmp"));
        screens.insert(names[i] + ".bit");
    }
    const auto run = [](const std::vector<std::string>& args) {
        const VuxResult result = Vux(args);
        EXPECT_EQ(result.status, 0) << ::testing::PrintToString(args) << "\n" << result.err;
    };

    // -o, into a folder of such a name.
    fs::create_directories(dir.File("Ausgabe-出力"));
    for (const std::string& name : names) {
        run({"convert", typed("in/" + name + ".bmp"), "-o",
             typed("Ausgabe-出力/" + name + "-Bild.bit")});
    }
    EXPECT_EQ(Listed(dir.File("Ausgabe-出力")),
              (std::set<std::string>{"Grüße-Bild.bit", "Καλημέρα-Bild.bit", "画像-Bild.bit"}));
    EXPECT_EQ(ReadBytes(dir.File("Ausgabe-出力/Grüße-Bild.bit")),
              VuxConvert(dir, dir.File("in/Grüße.bmp")));

    // -d, the folder made by vux, and an animation's numbered frames.
    const std::vector<GifFrame> frames(2, GifFrame(4, std::vector<std::uint8_t>(6, 0)));
    dir.Write("Bewegung-Κίνηση-動き.gif", BuildGif(6, 4, {vcl::clBlack, vcl::clWhite}, frames));
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    args.insert(args.end(), {typed("Bewegung-Κίνηση-動き.gif"), "-d", typed("Ordner-Φάκελος")});
    run(args);
    std::set<std::string> made = screens;
    made.insert({"Bewegung-Κίνηση-動き-000.bit", "Bewegung-Κίνηση-動き-001.bit"});
    EXPECT_EQ(Listed(dir.File("Ordner-Φάκελος")), made);

    // A pattern, which vux.exe expands itself (elsewhere the shell does).
    if (TestedProgram()) {
        run({"convert", typed("in/*.bmp"), "-d", typed("Muster-パターン")});
        EXPECT_EQ(Listed(dir.File("Muster-パターン")), screens);
    }

    // vux build: a manifest in such a folder, its inputs and outputs, and a
    // check that finds them written.
    fs::create_directories(dir.File("Projekt-έργο/Bilder"));
    std::string manifest;
    for (const std::string& name : names) {
        dir.Write("Projekt-έργο/Bilder/" + name + ".bmp", Bmp24(16, 8, Gradient));
        manifest += "[[output]]\nfile = \"Ausgabe-出力/" + name + ".bit\"\ninputs = \"Bilder/" +
                    name + ".bmp\"\nto = \"bit\"\n\n";
    }
    dir.Write("Projekt-έργο/vux.toml", Bytes(manifest.begin(), manifest.end()));
    run({"build", typed("Projekt-έργο/vux.toml")});
    EXPECT_EQ(Listed(dir.File("Projekt-έργο/Ausgabe-出力")), screens);
    run({"build", "--check", typed("Projekt-έργο/vux.toml")});
    EXPECT_EQ(Listed(dir.File("Projekt-έργο")),
              (std::set<std::string>{"Ausgabe-出力", "Bilder", "vux.toml"}));
}

}  // namespace
