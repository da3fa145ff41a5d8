// The file export --to bin --compress rle|delta writes: every image of the
// inputs compressed (FrameCodec.h) in one file, with the layout they are in
// and their durations, so that it is read back without options. Numbers are
// little-endian:
//
//   offset  bytes  field
//   0       8      signature 89 56 55 58 46 0D 0A 1A ("\x89VUXF\r\n\x1a")
//   8       1      version, 1
//   9       1      compression: 1 rle, 2 delta
//   10      1      packing: 0 pages-lsb, 1 pages-msb, 2 rows-msb, 3 rows-lsb
//   11      1      rotation in quarter turns clockwise: 0 to 3
//   12      1      flip: 0 none, 1 h, 2 v
//   13      1      set bit: 0 black, 1 white
//   14      2      tile columns (1 for none)
//   16      2      width of the picture, before rotating (1 to 4096)
//   18      2      height (1 to 4096)
//   20      4      image count N (1 or more)
//   24      4      bytes of each image decoded: the layout's byte count
//   28      4      bytes of data D
//   32      1      1 when durations follow the offsets, else 0
//   33      3      0
//   36      4(N+1) offsets: where each image's stream starts in the data,
//                  and the end of the last (D)
//   ...     4N     durations in milliseconds (when byte 32 is 1)
//   ...     D      the data: each image's stream (FrameCodec.h)
//
// The file ends with the data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "formats/FrameCodec.h"
#include "formats/Layouts.h"

namespace formats {

inline constexpr std::uint8_t kFramesFileSignature[8] = {0x89, 'V',  'U',  'X',
                                                         'F',  '\r', '\n', 0x1A};

inline constexpr std::uint8_t kFramesFileVersion = 1;
inline constexpr std::size_t kFramesFileHeaderBytes = 36;

// What the file holds, decoded. write/FramesFileWriter.h writes it,
// read/FramesFileInput.h reads it.
struct FramesFile {
    Layout layout;
    Compression compression = Compression::Rle;
    std::vector<std::vector<std::uint8_t>> images;  // each layout.ByteCount() bytes
    std::vector<int> durations;                     // one an image, or none
};

// True when the bytes open with the signature.
inline bool IsFramesFile(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= sizeof kFramesFileSignature &&
           std::equal(std::begin(kFramesFileSignature), std::end(kFramesFileSignature),
                      bytes.begin());
}

}  // namespace formats
