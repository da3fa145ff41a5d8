// vux: the command-line companion of VUX Writer.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Vux.h"
#include "cli/platform/Process.h"

// The streams are set up before anything is read or written. A run that would report success still
// exits with kExitSomeFailed if standard output has failed by the final flush.
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    cli::SetUpStandardStreams();
    const std::vector<std::string> args = cli::ProgramArguments(argc, argv);
    const int status = cli::RunVux(args, std::cout, std::cerr, cli::ProcessConsole(std::cin));
    std::cout.flush();
    return std::cout.fail() && status == cli::kExitDone ? cli::kExitSomeFailed : status;
}
