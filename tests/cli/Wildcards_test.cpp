// Patterns such as *.bmp, which Windows shells leave to programs: vux.exe
// expands them itself, to the files (not folders) they match, in name order
// ignoring case, and keeps a pattern that matches nothing as it was. In
// process the expansion is called directly; against a program, vux info
// names the files it was given.
#include <filesystem>

#include "CliFixtures.h"
#include "cli/platform/Wildcards.h"

namespace {

TEST(Wildcards, MatchAsWindowsMatchesNames) {
    SKIP_FOR_PROGRAM("the matching itself is tested in process");
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } rows[] = {
        {"*.bmp", "logo.bmp", true},      {"*.bmp", "LOGO.BMP", true},
        {"*.bmp", "logo.bmp.png", false}, {"*.bmp", ".bmp", true},
        {"l?go.*", "logo.png", true},     {"l?go.*", "lgo.png", false},
        {"*.*", "README", true},          {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYc!", false},       {"\xC3\xA9?.bit", "\xC3\xA9t.bit", true},
        {"?.bit", "\xC3\xA9.bit", true},  {"*", "", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cli::MatchesWildcard(row.pattern, row.name), row.matches)
            << row.pattern << " " << row.name;
    }
}

TEST(Wildcards, ExpandToTheFilesTheyMatch) {
    TempDir dir;
    for (const char* name : {"b.bmp", "A.BMP", "c.bmp"}) {
        dir.Write(name, Bmp24(2, 2, Gradient));
    }
    dir.Write("c.png", Bytes{1});
    std::filesystem::create_directory(dir.File("folder.bmp"));
    const std::string folder = dir.Path().string();
    const struct {
        std::string pattern;
        std::vector<std::string> files;
    } rows[] = {
        {folder + "/*.bmp", {folder + "/A.BMP", folder + "/b.bmp", folder + "/c.bmp"}},
        {folder + "/?.BMP", {folder + "/A.BMP", folder + "/b.bmp", folder + "/c.bmp"}},
        {folder + "/[ab].bmp", {folder + "/[ab].bmp"}},  // no such pattern character
        {folder + "/*.gif", {folder + "/*.gif"}},        // nothing matches: kept
        {folder + "/f*/a.bmp", {folder + "/f*/a.bmp"}},  // only a name may hold a pattern
    };
    for (const auto& row : rows) {
        std::vector<std::string> files;
        if (TestedProgram()) {
            // info heads each file's lines with its name; a missing one is an error.
            const VuxResult result = Vux({"info", row.pattern});
            std::istringstream lines(result.out);
            for (std::string line; std::getline(lines, line);) {
                if (!line.starts_with(" ")) {
                    files.push_back(line);
                }
            }
            if (result.status != 0) {
                files.push_back(row.pattern);
            }
        } else {
            files = cli::ExpandWildcards({row.pattern});
        }
        EXPECT_EQ(files, row.files) << row.pattern;
    }
}

TEST(Wildcards, OptionsAreNotPatterns) {
    SKIP_FOR_PROGRAM("the words expanded are chosen in process");
    TempDir dir;
    dir.Write("a.bmp", Bytes{1});
    const std::string pattern = dir.Path().string() + "/*.bmp";
    EXPECT_EQ(cli::ExpandWildcards({"convert", pattern, "--name=*.bmp", "-"}),
              (std::vector<std::string>{"convert", dir.File("a.bmp"), "--name=*.bmp", "-"}));
}

}  // namespace
