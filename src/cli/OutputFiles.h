// Where outputs go and how they are written: every file through a
// replacing write, so an existing output is never left half-written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// The output path of frame `frame` of `frames` for one input. With -o the
// path is OUT itself for a single frame; with -d it is DIR/STEM followed by
// extension. Several frames are numbered before the extension from 000
// (more digits when there are more than 1,000): out.bit -> out-000.bit.
std::string OutputPath(const std::string& input, const std::string& output,
                       const std::string& directory, const std::string& extension, int frame,
                       int frames);

// The name of a file without its folder and its extension.
std::string Stem(const std::string& path);

// Writes the bytes to path, replacing an existing file only once complete.
// Answers the window's text for a failure, or an empty text.
std::string WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace cli
