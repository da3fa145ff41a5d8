// Which layout is this dump? `vux guess` ranks the sizes and layouts raw
// bytes (or a C array that does not say) may be in and draws the best;
// `vux show --layout all` draws one dump in every layout.
#pragma once

#include <iosfwd>

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace cli {

// For each input: its length and the sizes it allows, the best --top
// candidates with their coherence and the command that reads the first,
// and their drawings side by side (with -o, a PNG contact sheet of them
// instead). Answers the exit status.
int RunGuess(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console);

// show --layout all: each input drawn in every packing at its size, side
// by side; a packing whose length is not the input's says so instead.
int RunShowLayouts(const Invocation& inv, std::ostream& out, std::ostream& err,
                   const Console& console);

}  // namespace cli
