// The names of numbered outputs, by vux and the Frames dialog alike: an
// animation's frames saved as files of their own, an image's planes.
#pragma once

#include <cstddef>
#include <string>

namespace files {

// The file name with "-" and the suffix after its stem, its folder kept:
// out.png -> out-black.png.
std::string SuffixedFileName(const std::string& name, const std::string& suffix);

// The file name of frame `index` of `count`: the name itself for a single
// frame, else numbered before the extension from 000 (more digits from
// 1,000 frames on): walk.bit -> walk-000.bit, walk-001.bit, ...
std::string NumberedFileName(const std::string& name, std::size_t index, std::size_t count);

}  // namespace files
