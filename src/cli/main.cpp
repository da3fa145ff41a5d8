// vux: the command-line companion of VUX Writer.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Vux.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = cli::RunVux(args, std::cout, std::cerr, cli::ProcessConsole(std::cin));
    std::cout.flush();
    return std::cout.fail() && status == cli::kExitDone ? cli::kExitSomeFailed : status;
}
