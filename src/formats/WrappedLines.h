// Text broken into lines at spaces, as C comments and vux's help lay out
// their sentences.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace formats {

// The text's words, greedily, in lines of at most width characters (a word
// longer than that has a line of its own); at least one line, maybe empty.
std::vector<std::string> WrappedLines(const std::string& text, std::size_t width);

}  // namespace formats
