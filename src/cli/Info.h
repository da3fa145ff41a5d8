// What `vux info` tells about a file: for a screen file its length and what
// the window makes of it; for a picture what the window's loader reads and
// what the reduction would do; for raw bytes and C source the layout they
// are read in.
#pragma once

#include <optional>
#include <string>

#include "formats/Layouts.h"
#include "formats/read/Input.h"

namespace cli {

// vux names the formats' layouts, inputs and exports as its own.
using namespace formats;

// Lines of "  label: value" text, ending in a line feed. Raises
// vcl::Exception with the window's text when the file cannot be read. With a
// raw layout, a name of no known kind is described as raw bytes in it.
std::string DescribeFile(const std::string& path, const std::optional<Layout>& raw = std::nullopt);
// The same for a named input as the command line made it (C source's array
// and endian included).
std::string DescribeFile(const Input& input);

}  // namespace cli
