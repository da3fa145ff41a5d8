// The paths a Windows user types: a drive letter, and folders parted by \ or
// / or both. Wine shows the Linux file system as drive Z:, so each path is
// the test folder's own, written the Windows way; every form must name the
// same files as the Linux form does.
#include <filesystem>

#include "CliFixtures.h"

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

}  // namespace
