// Implements vcl/forms/MessageBoxes.h: the two boxes on MessageBoxA.
#include "vcl/win32/MessageBoxes.h"

#include <vector>

#include "vcl/Forms.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

// Measures text in the font the system draws message boxes with.
class MessageFont {
  public:
    MessageFont() : dc_(CreateCompatibleDC(nullptr)) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE) {
            font_ = CreateFontIndirectA(&metrics.lfMessageFont);
        }
        if (font_ != nullptr) {
            old_ = SelectObject(dc_, font_);
        }
    }
    ~MessageFont() {
        if (old_ != nullptr) {
            SelectObject(dc_, old_);
        }
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        DeleteDC(dc_);
    }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

  private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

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
std::string BreakWord(std::string word, const MessageFont& font, int maxWidth,
                      std::vector<std::string>& lines) {
    while (CharacterEnd(word, 0) < word.size() && font.Width(word) > maxWidth) {
        std::size_t fits = CharacterEnd(word, 0);
        while (fits < word.size()) {
            const std::size_t next = CharacterEnd(word, fits);
            if (font.Width(word.substr(0, next)) > maxWidth) {
                break;
            }
            fits = next;
        }
        lines.push_back(word.substr(0, fits));
        word.erase(0, fits);
    }
    return word;
}

void WrapLine(const std::string& line, const MessageFont& font, int maxWidth,
              std::vector<std::string>& lines) {
    if (font.Width(line) <= maxWidth) {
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
        if (font.Width(candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (started) {
                lines.push_back(current);
            }
            current = BreakWord(word, font, maxWidth, lines);
        }
        started = true;
        start = end + 1;
    }
    lines.push_back(current);
}

// The box is modal over the window the user works in: the main window, or a
// dialog open over it.
::HWND BoxOwner() {
    return GetActiveWindow();
}

}  // namespace

std::string WrapText(const std::string& text, int maxWidth) {
    const MessageFont font;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == std::string::npos ? end : end - start), font, maxWidth,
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

void ShowMessageBox(const std::string& caption, const std::string& text) {
    const int halfScreen = GetSystemMetrics(SM_CXSCREEN) / 2;
    MessageBoxA(BoxOwner(), WrapText(text, halfScreen).c_str(), caption.c_str(), MB_OK);
}

void ShowErrorBox(const std::string& caption, const std::string& message) {
    MessageBoxA(BoxOwner(), ErrorBoxText(message).c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace vcl
