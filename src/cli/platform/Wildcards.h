// Patterns with * and ? in a file name, expanded by vux itself where the
// shell leaves them to programs (Windows): "*.bmp", "pictures\*.png".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// True when the word holds * or ?, which no Windows file name can.
bool IsWildcardPattern(std::string_view word);

// Whether a file name matches a pattern: * stands for any run of
// characters, ? for one character, and letters match in either case, as
// Windows compares file names; "*.*" matches every name. Both are UTF-8.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The files (not folders) whose names match the pattern's last part, in the
// folder its other parts name, each written with the pattern's own folder
// part ("pictures\*.png" -> "pictures\a.png"), in name order ignoring case.
// Nothing when no file matches, the folder cannot be read, or a folder part
// holds a wildcard itself. Separators are \ and /; a drive's colon ends a
// folder part too ("C:*.bmp").
std::vector<std::string> ExpandWildcard(const std::string& pattern);

// Each word that is a pattern and not an option replaced by the files it
// matches; kept as it is when it matches none, so vux says it cannot open it.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words);

}  // namespace cli
