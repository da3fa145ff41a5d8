// The parts of vcl/Dialogs.h and vcl/Forms.h's boxes that no toolkit
// touches: ShowMessage's caption, the error box's text and the message
// box's line breaks.
#include "vcl/shared/MessageBoxes.h"

#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

// Where the UTF-8 character that starts at word[at] ends.
std::size_t CharacterEnd(const std::string& word, std::size_t at) {
    std::size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end;
}

// Splits a word wider than maxWidth into pieces that fit (at least one
// character each, never part of one); the last piece is returned, the others
// appended to lines.
std::string BreakWord(std::string word, const TextWidth& width, int maxWidth,
                      std::vector<std::string>& lines) {
    while (CharacterEnd(word, 0) < word.size() && width(word) > maxWidth) {
        std::size_t fits = CharacterEnd(word, 0);
        while (fits < word.size()) {
            const std::size_t next = CharacterEnd(word, fits);
            if (width(word.substr(0, next)) > maxWidth) {
                break;
            }
            fits = next;
        }
        lines.push_back(word.substr(0, fits));
        word.erase(0, fits);
    }
    return word;
}

void WrapLine(const std::string& line, const TextWidth& width, int maxWidth,
              std::vector<std::string>& lines) {
    if (width(line) <= maxWidth) {
        lines.push_back(line);
        return;
    }
    std::string current;
    bool started = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) {
            end = line.size();
        }
        const std::string word = line.substr(start, end - start);
        const std::string candidate = started ? current + ' ' + word : word;
        if (width(candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (started) {
                lines.push_back(current);
            }
            current = BreakWord(word, width, maxWidth, lines);
        }
        started = true;
        start = end + 1;
    }
    lines.push_back(current);
}

}  // namespace

std::string WrapText(const std::string& text, const TextWidth& width, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == std::string::npos ? end : end - start), width, maxWidth,
                 lines);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::string wrapped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        wrapped += (i == 0 ? "" : "\n") + lines[i];
    }
    return wrapped;
}

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

void ShowMessage(const std::string& Msg) {
    ShowMessageBox(Application != nullptr ? Application->Title() : std::string(), Msg);
}

}  // namespace vcl
