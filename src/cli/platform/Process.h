// The process vux runs in, as its platform hands it over: the arguments as
// UTF-8 text, and standard streams that carry bytes unchanged.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name. On Windows they are read from the
// wide command line as UTF-8, and each that is a file pattern (*.bmp) is
// expanded, as the shells there leave that to programs.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies the standard streams before anything is read or written. On
// Windows: standard input and output in binary mode, so "-" passes bytes
// unchanged and text lines end as on Linux, and text for a console written
// as the characters it holds, whatever the console's code page.
void SetUpStandardStreams();

}  // namespace cli
