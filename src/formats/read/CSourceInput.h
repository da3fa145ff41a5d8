// C source and XBM read back as pictures: each array of numbers one
// picture, in the order of the text. An array's size and layout come from
//   - the comment vux writes above it ("logo: 128 x 64, rows-msb, ...");
//   - for XBM, the NAME_width and NAME_height beside NAME_bits (rows-lsb);
//   - vux's macros NAME_WIDTH and NAME_HEIGHT, with NAME_PAGES (pages) or
//     NAME_BYTES_PER_ROW (rows) for the kind of layout;
//   - or else the input's layout: --size, --layout, --preset, or the
//     screen file's.
// vux's compressed headers are read back too: NAME_data, with its comment
// "NAME_data: N images compressed with rle|delta, W x H, PACKING, ...", and
// NAME_offsets.
// Arrays of 16- or 32-bit numbers are split into bytes in the order the
// comment names, or else the input's --endian. The masks vux writes beside
// pictures are left out unless --array names one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/Layouts.h"
#include "formats/read/Input.h"
#include "render/MonoImage.h"

namespace formats {

using PictureSink = std::function<void(const render::MonoImage& picture)>;

// Calls sink with the picture of each array in turn, or of the arrays
// input.array names (a two-dimensional array's rows are NAME[0], NAME[1],
// ...; NAME takes them all). Raises vcl::Exception with "line N: ..." when
// the text cannot be read or an array's length is not its layout's, and
// when no array (or none of that name) is found. The data of a header vux
// wrote compressed (NAME_data with NAME_offsets) gives each image it holds;
// the offsets and durations vux writes are not pictures. With durations,
// the one table of durations of the file is put there when it has one
// number for each picture read (and no --array is given).
void ReadSourcePictures(const Input& input, const PictureSink& sink,
                        std::vector<int>* durations = nullptr);

// The bytes of one array, for guessing its layout: the one input.array
// names, or the first.
struct SourceBytes {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
SourceBytes ReadSourceBytes(const Input& input);

// What `vux info` tells about C source: each array with its line, length,
// layout and where that came from, and its black pixels.
std::string DescribeSource(const Input& input);

}  // namespace formats
