// Saving on Windows replaces an existing file only with complete content:
// a temporary file beside it, flushed, then moved into place.
#include <gtest/gtest.h>

#include <filesystem>

#include "Saving.h"
#include "TestFiles.h"
#include "screen/ReplacingFile.h"
#include "vcl/win32/Win32.h"

namespace fs = std::filesystem;
using screen::ReplacingFile;

// (ReplaceFileW keeps the old file's attributes and security on Windows;
// Wine does not model them, so that is left to a check on Windows.)
TEST(ReplacingFile, CreatesOrReplacesAFileAndLeavesNothingBehind) {
    TempDir dir;
    EXPECT_TRUE(Save(dir.File("new.bit"), "abc"));
    EXPECT_EQ(ReadBytes(dir.File("new.bit")), (Bytes{'a', 'b', 'c'}));

    const std::string old = dir.Write("old.bit", Bytes(1000, 0x55));
    EXPECT_TRUE(Save(old, "xy"));
    EXPECT_EQ(ReadBytes(old), (Bytes{'x', 'y'}));
    EXPECT_EQ(FilesIn(dir.Path()), 2) << "no temporary file is left behind";
}

TEST(ReplacingFile, RefusesWhatCannotBeWrittenAndChangesNothing) {
    TempDir dir;
    const std::string readOnly = dir.Write("locked.bit", Bytes{9});
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA(dir.File("folder").c_str(), nullptr);
    for (const std::string& path :
         {dir.File("no\\such\\folder\\x.bit"), dir.File("folder"), std::string(), readOnly}) {
        ReplacingFile file(path);
        EXPECT_FALSE(file.IsOpen()) << path;
    }
    EXPECT_EQ(ReadBytes(readOnly), (Bytes{9}));
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FilesIn(dir.Path()), 2);
}

TEST(ReplacingFile, AnUncommittedFileLeavesTheOldOneAlone) {
    TempDir dir;
    const std::string path = dir.Write("keep.bit", Bytes{7, 7});
    {
        ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpen());
        file.Stream() << "partial";
    }
    EXPECT_EQ(ReadBytes(path), (Bytes{7, 7}));
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(ReplacingFile, TakesTheLongestNameAFolderHolds) {
    TempDir dir;
    const std::string path = dir.File(std::string(251, 'n') + ".bit");
    EXPECT_TRUE(Save(path, "full"));
    EXPECT_EQ(ReadBytes(path), (Bytes{'f', 'u', 'l', 'l'}));
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(ReplacingFile, ADeviceIsWrittenDirectly) {
    ReplacingFile file("NUL");
    ASSERT_TRUE(file.IsOpen());
    file.Stream() << std::string(576, 'x');
    EXPECT_TRUE(file.Commit());
}
