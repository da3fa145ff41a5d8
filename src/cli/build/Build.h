// `vux build [vux.toml]`: every output of a manifest made as the vux
// command it stands for would make it, written only when its bytes change,
// the outputs on every core; with --check nothing is written and each
// output that is missing or differs is named.
#pragma once

#include <iosfwd>

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace cli {

// The manifest vux build reads when none is named.
inline constexpr const char* kDefaultManifest = "vux.toml";

// Messages go to err as "vux: FILE: TEXT". Answers kExitDone; kExitSomeFailed
// when an output failed or, with --check, is missing or differs; and
// kExitBadUsage when the manifest cannot be read or is not valid, in which
// case nothing is made.
int RunBuild(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console);

}  // namespace cli
