/*
 * Parses the arguments, then sends the invocation to the one function that carries out its command
 * and returns that function's exit status. Bad usage, help and version are answered here, before
 * any command runs.
 */
#include "cli/Vux.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/FontCommand.h"
#include "cli/Guess.h"
#include "cli/Help.h"
#include "cli/batch/Batch.h"
#include "cli/build/Build.h"

#ifndef VUX_VERSION
// Has to be a string literal, since the version line joins it to its neighbours at compile time.
#define VUX_VERSION "0"
#endif

namespace cli {

int RunVux(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Console& console) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "vux: " << parsed.error << "\nTry 'vux --help' for more information.\n";
        return kExitBadUsage;
    }
    const Invocation& inv = parsed.invocation;
    if (inv.command == Command::Help) {
        out << HelpText();
        return kExitDone;
    }
    if (inv.command == Command::Version) {
        out << "vux " VUX_VERSION "\n";
        return kExitDone;
    }
    if (inv.command == Command::Guess) {
        return RunGuess(inv, out, err, console);
    }
    if (inv.command == Command::Build) {
        return RunBuild(inv, out, err, console);
    }
    if (inv.command == Command::Font) {
        return RunFont(inv, out, err, console);
    }
    // Must come before the fall-through below, which takes show without all layouts along with
    // convert, export, text and info.
    if (inv.command == Command::Show && inv.allLayouts) {
        return RunShowLayouts(inv, out, err, console);
    }
    return RunBatch(inv, out, err, console);
}

}  // namespace cli
