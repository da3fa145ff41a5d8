// Saving on POSIX systems: new files get the usual permissions, replaced ones
// keep theirs, links are written through, and a failed write is reported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Saving.h"
#include "TestFiles.h"
#include "files/ReplacingFile.h"

namespace fs = std::filesystem;

TEST(ReplacingFile, CreatesANewFileWithTheUsualPermissions) {
    TempDir dir;
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(Save(dir.File("new.bit"), "abc"));
    ::umask(mask);
    EXPECT_EQ(ReadBytes(dir.File("new.bit")), (Bytes{'a', 'b', 'c'}));
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("new.bit").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(FilesIn(dir.Path()), 1) << "no temporary file is left behind";
}

TEST(ReplacingFile, ReplacesALongerFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.Write("old.bit", Bytes(1000, 0x55));
    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(Save(path, "xy"));
    EXPECT_EQ(ReadBytes(path), (Bytes{'x', 'y'}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(ReplacingFile, WritesThroughASymbolicLinkToItsTarget) {
    TempDir dir;
    const std::string target = dir.Write("target.bit", Bytes{1, 2, 3});
    fs::create_symlink(target, dir.File("link.bit"));
    EXPECT_TRUE(Save(dir.File("link.bit"), "z"));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bit")));
    EXPECT_EQ(ReadBytes(target), (Bytes{'z'}));
}

TEST(ReplacingFile, AFailedWriteIsReportedAndKeepsNothingHalfDone) {
    files::ReplacingFile file("/dev/full");
    ASSERT_TRUE(file.IsOpen());
    file.Stream() << std::string(576, 'x');
    EXPECT_FALSE(file.Commit());
}

// A name cut short for the temporary file still ends in a move, not in
// writing over the old file in place.
TEST(ReplacingFile, ReplacesAFileOfTheLongestNameWhole) {
    TempDir dir;
    std::string name;
    for (int i = 0; i < 83; ++i) {
        name += "\xE7\x94\xBB";  // a CJK character, three bytes in UTF-8
    }
    name += "ab.bit";
    ASSERT_EQ(name.size(), 255u);
    const std::string path = dir.File(name);

    EXPECT_TRUE(Save(path, "new")) << "a new file";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_TRUE(Save(path, "again")) << "an existing file";
    EXPECT_EQ(ReadBytes(path), (Bytes{'a', 'g', 'a', 'i', 'n'}));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "replaced whole, not overwritten in place";
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}
