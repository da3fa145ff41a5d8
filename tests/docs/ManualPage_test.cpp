// The manual page (docs/vux.1) is written by hand beside vux's option table:
// every option of the table is described there, and every option it names
// is one vux takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "cli/CommandLine.h"

namespace {

std::string ManualPage() {
    std::ifstream in(VUX_SOURCE_DIR "/docs/vux.1");
    std::ostringstream text;
    text << in.rdbuf();
    // roff writes a minus sign as "\-".
    return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

// The long options anywhere in the page, and the short ones where a font
// request sets them as an option (".B -o", ".RB [ -n ]"); examples also run
// other programs with options of their own ("curl -s").
std::set<std::string> OptionsOfPage(const std::string& page) {
    std::set<std::string> options;
    const std::regex longOption(R"((^|[^\w-])(--[a-z][a-z-]*[a-z]))");
    for (std::sregex_iterator it(page.begin(), page.end(), longOption), end; it != end; ++it) {
        options.insert((*it)[2]);
    }
    const std::regex shortOption(R"(^\.[BIR]+ (?:[\[(] )?(-[a-z])\b)", std::regex::multiline);
    for (std::sregex_iterator it(page.begin(), page.end(), shortOption), end; it != end; ++it) {
        options.insert((*it)[1]);
    }
    return options;
}

TEST(ManualPage, NamesEveryOptionOfTheTableAndNoOther) {
    const std::string page = ManualPage();
    ASSERT_FALSE(page.empty()) << "docs/vux.1 cannot be read";
    const std::set<std::string> described = OptionsOfPage(page);
    std::set<std::string> table;
    for (const std::string_view name : cli::OptionNames()) {
        table.emplace(name);
    }
    for (const std::string& name : table) {
        EXPECT_TRUE(described.count(name))
            << name << " is in the option table, not the manual page";
    }
    for (const std::string& name : described) {
        if (table.count(name) != 0) {
            continue;
        }
        // --help and --version are commands spelled as options.
        const cli::ParsedCommandLine parsed = cli::ParseCommandLine({name});
        EXPECT_TRUE(parsed.error.empty() && (parsed.invocation.command == cli::Command::Help ||
                                             parsed.invocation.command == cli::Command::Version))
            << name << " is in the manual page, not the option table";
    }
}

}  // namespace
