// The vux program as a function, so tests run it without a new process:
// its exit codes and the dispatch of its commands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Console.h"

namespace cli {

constexpr int kExitDone = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitBadUsage = 2;

// Runs vux with args (without the program name). Results go to out, errors
// as "vux: FILE: TEXT" to err. Answers the exit status.
int RunVux(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Console& console = {});

}  // namespace cli
