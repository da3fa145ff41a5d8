// The vux program as a function, so tests run it without a new process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

constexpr int kExitDone = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitBadUsage = 2;

// What vux knows of the streams it was given and the terminal around them.
struct Console {
    std::istream* in = nullptr;  // standard input, read for "-"
    bool outIsTerminal = false;
    bool errIsTerminal = false;
    int columns = 0;       // the terminal's width; 0 when unknown
    bool utf8 = true;      // the locale's character set is UTF-8
    unsigned threads = 1;  // files converted at once; 0 for one per core
};

// The console of this process: its standard streams, terminal and locale.
Console ProcessConsole(std::istream& in);

// Runs vux with args (without the program name). Results go to out, errors
// as "vux: FILE: TEXT" to err. Answers the exit status.
int RunVux(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Console& console = {});

}  // namespace cli
