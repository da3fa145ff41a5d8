// The text of `vux --help`.
#pragma once

#include <string>

namespace cli {

std::string HelpText();

}  // namespace cli
