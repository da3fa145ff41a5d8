// Reads the frames file of export --to bin --compress (formats/FramesFile.h)
// back: raw input that opens with its signature.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/FramesFile.h"
#include "formats/read/Input.h"
#include "render/MonoImage.h"

namespace formats {

// True when the named file opens with the frames file's signature; false
// when it does not or cannot be read.
bool StartsAsFramesFile(const std::string& path);

// True when a raw input is a frames file.
bool IsFramesInput(const Input& input);

// A frames file's pictures, unpacked by its own layout, and their durations
// (none when it has none).
std::vector<render::MonoImage> ReadFramesPictures(const Input& input, std::vector<int>& durations);

// What `vux info` tells about a frames file.
std::string DescribeFramesFile(const Input& input);

// The file read back. Raises vcl::EReadError with what is wrong with it,
// and "Out of system resources" when its images would take more than the
// cap on pixel memory (a byte a pixel) or the frame cap allows.
FramesFile ReadFramesFile(const std::vector<std::uint8_t>& bytes);

}  // namespace formats
