// Files read whole, in as few calls to the system as it takes: the platform's
// file (FileBytesPosix.cpp or FileBytesWindows.cpp) defines it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace files {

// The whole of a named file of at most maxBytes; nothing for a longer one.
// Raises the window's "Cannot open file %s" when it is not a regular file
// or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path,
                                                       std::uint64_t maxBytes);

}  // namespace files
