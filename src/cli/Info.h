// What `vux info` tells about a file: for a screen file its length and what
// the window makes of it; for a picture what the window's loader reads and
// what the reduction would do.
#pragma once

#include <string>

namespace cli {

// Lines of "  label: value" text, ending in a line feed. Raises
// vcl::Exception with the window's text when the file cannot be read.
std::string DescribeFile(const std::string& path);

}  // namespace cli
