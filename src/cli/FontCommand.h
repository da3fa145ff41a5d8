// vux font FILE --to gfx|bdf|c: a font written for a display library.
#pragma once

#include <iosfwd>

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace cli {

// Writes the font to -o (replacing the file only once it is whole) or to
// standard output; errors as "vux: FILE: TEXT". Answers the exit status.
int RunFont(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console);

}  // namespace cli
