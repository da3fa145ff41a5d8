// One run of convert, export, show or info over its inputs: each input read
// and converted on a worker, then its messages printed and its outputs put
// in place in the inputs' order.
#pragma once

#include <iosfwd>

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace cli {

// Results go to out, errors as "vux: FILE: TEXT" to err. Answers the exit
// status: kExitDone, or kExitSomeFailed when any input or output failed.
int RunBatch(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console);

}  // namespace cli
