// Saving on Windows replaces an existing file only with complete content:
// a temporary file beside it, flushed, then moved into place.
#include <gtest/gtest.h>

#include "Saving.h"
#include "TestFiles.h"
#include "files/ReplacingFile.h"

using files::ReplacingFile;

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

TEST(ReplacingFile, ADeviceIsWrittenDirectly) {
    ReplacingFile file("NUL");
    ASSERT_TRUE(file.IsOpen());
    file.Stream() << std::string(576, 'x');
    EXPECT_TRUE(file.Commit());
}
