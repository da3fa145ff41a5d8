// Writes the frames file of export --to bin --compress (formats/FramesFile.h).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/FramesFile.h"

namespace formats {

// The file's bytes; the images are compressed with its compression.
std::vector<std::uint8_t> WriteFramesFile(const FramesFile& frames);

}  // namespace formats
