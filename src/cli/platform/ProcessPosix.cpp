// Implements cli/platform/Process.h on POSIX: the arguments are the bytes the
// shell gave, its patterns already expanded, and the streams need nothing.
#include "cli/platform/Process.h"

namespace cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void SetUpStandardStreams() {}

}  // namespace cli
