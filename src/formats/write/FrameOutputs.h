// The one file that holds every frame of a sequence: a C header (plain or
// compressed), an animated GIF, or bin compressed into a frames file. vux's
// export writes these, and so does the window's Frames dialog, so both give
// the same bytes for the same frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/Layouts.h"
#include "formats/write/CSource.h"
#include "formats/write/ExportFormats.h"

namespace formats {

// The file of the images in format (one for which HoldsFrames is true),
// named `name` where the format names things. Raises std::invalid_argument
// when the images are not all of one size.
std::vector<std::uint8_t> WriteFramesOutput(const std::vector<NamedImage>& images,
                                            ExportFormat format, const std::string& name,
                                            const Layout& layout, const CFormat& cFormat);

// The name of frame `index` of `count` among the images: the base itself
// for a single frame, else base_0, base_1, ...
std::string FrameImageName(const std::string& base, std::size_t index, std::size_t count);

}  // namespace formats
