// Implements cli/platform/Process.h on Windows: the wide command line as
// UTF-8 with its patterns expanded, standard streams in binary mode, and
// text for a console written with WriteConsoleW.
#include <windows.h>
// After windows.h, which it needs:
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "cli/platform/Process.h"
#include "cli/platform/Wildcards.h"

namespace cli {

namespace {

std::string Utf8(const wchar_t* text) {
    const int wide = static_cast<int>(wcslen(text));
    if (wide == 0) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, wide, out.data(), length, nullptr, nullptr);
    return out;
}

// How many leading bytes of text are whole UTF-8 characters: a character
// cut at the end waits for the rest of its bytes.
std::size_t WholeCharacters(const char* text, std::size_t size) {
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0u) == 0x80u) {
            continue;  // a continuation byte: look further back for its lead
        }
        const std::size_t length = c < 0x80u ? 1 : c >= 0xF0u ? 4 : c >= 0xE0u ? 3 : 2;
        return length > back ? size - back : size;
    }
    return size;
}

// UTF-8 text for a console, written as UTF-16 so that every character shows
// as itself, whatever code page the console has.
class ConsoleText : public std::streambuf {
  public:
    explicit ConsoleText(HANDLE console) : console_(console) { setp(buffer_, buffer_ + kSize); }
    ~ConsoleText() override { sync(); }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

  protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t whole = WholeCharacters(pbase(), size);
        bool written = true;
        if (whole > 0) {
            const int length =
                MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(length), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), wide.data(), length);
            DWORD done = 0;
            written = WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &done,
                                    nullptr) != FALSE;
        }
        // The start of a cut character moves to the front for the next write.
        std::char_traits<char>::move(buffer_, pbase() + whole, size - whole);
        setp(buffer_, buffer_ + kSize);
        pbump(static_cast<int>(size - whole));
        return written ? 0 : -1;
    }

  private:
    static constexpr std::size_t kSize = 4096;
    HANDLE console_;
    char buffer_[kSize];
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// Gives stream a console's text writer when its handle is a console.
void WriteToConsole(std::ostream& stream, DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (!IsConsole(handle)) {
        return;
    }
    // Never freed: the stream writes through it until the program's very
    // end, after every static object is gone.
    stream.rdbuf(new ConsoleText(handle));
}

}  // namespace

// The C run-time's wide arguments, split from the command line by its rules
// (as every console program's), without expanding patterns: vux does that.
// From msvcrt, so that no DLL beyond it and kernel32 loads at start.
struct StartupInfo {
    int newMode;
};
extern "C" int __wgetmainargs(int* count, wchar_t*** words, wchar_t*** environment,
                              int expandWildcards, StartupInfo* info);

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** words = nullptr;
    wchar_t** environment = nullptr;
    StartupInfo info{0};
    std::vector<std::string> args;
    if (__wgetmainargs(&count, &words, &environment, 0, &info) >= 0) {
        for (int i = 1; words != nullptr && i < count; ++i) {
            args.push_back(Utf8(words[i]));
        }
    }
    return ExpandWildcards(args);
}

void SetUpStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    WriteToConsole(std::cout, STD_OUTPUT_HANDLE);
    WriteToConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace cli
