// One run of convert, export, show or info over its inputs: each input read
// and converted on a worker, then its messages printed and its outputs put
// in place in the inputs' order.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace cli {

// Takes the bytes of each output file in place of writing it: the path it
// would be written to and its bytes. Called on the workers' threads.
using OutputCapture =
    std::function<void(const std::string& path, const std::vector<std::uint8_t>& bytes)>;

// Results go to out, errors as "vux: FILE: TEXT" to err. Answers the exit
// status: kExitDone, or kExitSomeFailed when any input or output failed.
// With a capture, output files are handed to it and nothing is written.
int RunBatch(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console,
             const OutputCapture& capture = {});

}  // namespace cli
