// Implements cli/Console.h on POSIX: what the process's standard streams are connected to.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "cli/Console.h"

namespace cli {

namespace {

int TerminalColumns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 0;
}

// Whether the user's locale for characters is UTF-8, told by the variables
// that choose it (the first one set wins), without loading any locale.
bool LocaleIsUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string name = value;
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace

Console ProcessConsole(std::istream& in) {
    Console console;
    console.in = &in;
    console.outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    console.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    console.columns =
        console.outIsTerminal ? TerminalColumns(STDOUT_FILENO) : TerminalColumns(STDERR_FILENO);
    console.utf8 = LocaleIsUtf8();
    console.threads = 0;  // as many as the machine has cores
    return console;
}

}  // namespace cli
