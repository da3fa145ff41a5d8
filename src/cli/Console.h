// What vux knows of the streams it was given and the terminal around them.
#pragma once

#include <iosfwd>

namespace cli {

struct Console {
    std::istream* in = nullptr;  // standard input, read for "-"
    bool outIsTerminal = false;
    bool errIsTerminal = false;
    int columns = 0;       // the terminal's width; 0 when unknown
    bool utf8 = true;      // text may draw with Unicode blocks: a UTF-8 locale, or a
                           // Windows console whose font has them
    unsigned threads = 1;  // files converted at once; 0 for one per core
};

// The console of this process: its standard streams, terminal and locale.
Console ProcessConsole(std::istream& in);

}  // namespace cli
