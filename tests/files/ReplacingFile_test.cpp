// Saving replaces an existing file only with complete content and refuses
// what cannot be written, on every platform (built into the Linux and the
// Windows tests).
#include <gtest/gtest.h>

#include <filesystem>

#include "Saving.h"
#include "TestFiles.h"
#include "files/ReplacingFile.h"

namespace fs = std::filesystem;

TEST(ReplacingFile, RefusesWhatCannotBeWrittenAndChangesNothing) {
    TempDir dir;
    const std::string readOnly = dir.Write("locked.bit", Bytes{9});
    const bool protectedFromUs = WriteProtect(readOnly, true);
    fs::create_directory(dir.File("folder"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing folder", (dir.Path() / "no" / "such" / "folder" / "x.bit").string()},
        {"a folder", dir.File("folder")},
        {"empty name", ""},
        // root may write anywhere; the read-only case only holds for others
        {"write-protected file", protectedFromUs ? readOnly : (dir.Path() / "no" / "x").string()},
    };
    for (const auto& c : cases) {
        files::ReplacingFile file(c.path);
        EXPECT_FALSE(file.IsOpen()) << c.name;
    }
    EXPECT_EQ(ReadBytes(readOnly), (Bytes{9}));
    WriteProtect(readOnly, false);
    EXPECT_FALSE(fs::exists(dir.File("no")));
    EXPECT_EQ(FilesIn(dir.Path()), 2) << "nothing was left beside them";
}

TEST(ReplacingFile, AnUncommittedFileLeavesTheOldOneAlone) {
    TempDir dir;
    const std::string path = dir.Write("keep.bit", Bytes{7, 7});
    {
        files::ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpen());
        file.Stream() << "partial";
    }
    EXPECT_EQ(ReadBytes(path), (Bytes{7, 7}));
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(ReplacingFile, TakesTheLongestNameAFolderHolds) {
    std::string wide;
    for (int i = 0; i < 83; ++i) {
        wide += "\xE7\x94\xBB";  // a CJK character, three bytes in UTF-8
    }
    // 255 bytes each: the longest name on Linux, and on Windows (in UTF-16
    // units) the first.
    for (const std::string& name : {std::string(251, 'n') + ".bit", wide + "ab.bit"}) {
        SCOPED_TRACE(name.substr(0, 3));
        TempDir dir;
        const std::string path = dir.File(name);
        EXPECT_TRUE(Save(path, "new")) << "a new file";
        EXPECT_EQ(ReadBytes(path), (Bytes{'n', 'e', 'w'}));
        EXPECT_TRUE(Save(path, "again")) << "an existing file";
        EXPECT_EQ(ReadBytes(path), (Bytes{'a', 'g', 'a', 'i', 'n'}));
        EXPECT_EQ(FilesIn(dir.Path()), 1);
    }
}
