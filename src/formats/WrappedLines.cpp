/*
 * Splits text at single spaces and adds each word to the last line, starting a new one when the
 * word and its joining space would pass the width.
 */
#include "formats/WrappedLines.h"

namespace formats {

std::vector<std::string> WrappedLines(const std::string& text, std::size_t width) {
    std::vector<std::string> lines = {""};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string word = text.substr(start, end - start);
        std::string& line = lines.back();
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(word);
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        // Steps over the space found.
        start = end + 1;
    }
    return lines;
}

}  // namespace formats
