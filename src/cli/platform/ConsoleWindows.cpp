// Implements cli/Console.h on Windows: what the standard streams are
// connected to, a console or a file or pipe, and what a console can show.
#include <windows.h>

#include "cli/Console.h"

namespace cli {

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

int ConsoleColumns(HANDLE handle) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!IsConsole(handle) || !GetConsoleScreenBufferInfo(handle, &info)) {
        return 0;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

// The progress bar moves back over its line with an escape sequence, which
// a console obeys once asked to (Windows 10 and later). The console's own
// mode is given back when the program ends.
class EscapeSequences {
  public:
    explicit EscapeSequences(HANDLE console) : console_(console) {
        on_ = GetConsoleMode(console_, &before_) &&
              ((before_ & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
               SetConsoleMode(console_, before_ | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
    }
    ~EscapeSequences() {
        if (on_) {
            SetConsoleMode(console_, before_);
        }
    }
    EscapeSequences(const EscapeSequences&) = delete;
    EscapeSequences& operator=(const EscapeSequences&) = delete;

    bool On() const { return on_; }

  private:
    HANDLE console_;
    DWORD before_ = 0;
    bool on_ = false;
};

// The characters show draws: half and full blocks, and the frame's lines.
constexpr wchar_t kDrawing[] =
    L"\u2580\u2584\u2588\u2500\u2502\u250C\u2510\u2514\u2518\u251C\u2524";

// Whether the console's font draws them: any TrueType font does (Consolas,
// Lucida Console); a raster font draws what its code page holds.
bool ConsoleDrawsBlocks(HANDLE console) {
    CONSOLE_FONT_INFOEX font{};
    font.cbSize = sizeof font;
    if (GetCurrentConsoleFontEx(console, FALSE, &font) && (font.FontFamily & TMPF_TRUETYPE) != 0) {
        return true;
    }
    BOOL lacking = FALSE;
    const int written = WideCharToMultiByte(GetConsoleOutputCP(), WC_NO_BEST_FIT_CHARS, kDrawing,
                                            -1, nullptr, 0, nullptr, &lacking);
    return written > 0 && !lacking;
}

}  // namespace

Console ProcessConsole(std::istream& in) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    Console console;
    console.in = &in;
    console.outIsTerminal = IsConsole(out);
    if (IsConsole(err)) {
        static const EscapeSequences escapes(err);
        console.errIsTerminal = escapes.On();
    }
    console.columns = console.outIsTerminal ? ConsoleColumns(out) : ConsoleColumns(err);
    // A console is written in UTF-16 (SetUpStandardStreams); bytes for a
    // file or pipe are UTF-8 when the console's code page says so, or when
    // there is no console to say otherwise.
    const UINT codePage = GetConsoleOutputCP();
    console.utf8 =
        console.outIsTerminal ? ConsoleDrawsBlocks(out) : codePage == CP_UTF8 || codePage == 0;
    console.threads = 0;  // as many as the machine has cores
    return console;
}

}  // namespace cli
