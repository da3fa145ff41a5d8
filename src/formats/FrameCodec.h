// The compression of a sequence of images that vux writes with --compress
// (export --to c and --to bin) and reads back: each image's bytes in the
// export's layout, coded as a stream of its own. The C headers carry a
// decoder in plain C that reads exactly these streams (write/CCompressed.h).
//
// An image's stream opens with its kind, then holds operations until its end:
//   kind 0    a key image: drawn on bytes that are all 0
//   kind 1    a delta image: drawn on the image before it, as decoded
//   0x00-0x7F skip c + 1 bytes (keep them as they are)
//   0x80-0xBF c - 0x80 + 2 bytes of the value that follows
//   0xC0-0xFF c - 0xC0 + 1 literal bytes that follow
// The bytes after the last operation are kept as they are. rle makes every
// image a key image; delta codes an image against the one before whenever
// that is smaller, with at most kMaxDeltaChain delta images in a row, so
// that decoding any image in any order draws at most that many more.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/NameTable.h"

namespace formats {

enum class Compression { None, Rle, Delta };

// As --compress names them.
inline constexpr render::NameTable kCompressions{std::to_array<render::Named<Compression>>({
    {Compression::None, "none"},
    {Compression::Rle, "rle"},
    {Compression::Delta, "delta"},
})};

inline constexpr std::uint8_t kKeyImage = 0;
inline constexpr std::uint8_t kDeltaImage = 1;
inline constexpr int kMaxDeltaChain = 15;

struct CompressedImages {
    std::vector<std::uint8_t> data;      // the streams, one after another
    std::vector<std::uint32_t> offsets;  // where each starts, and the end: count + 1
};

// The images, each of the same number of bytes, compressed with rle or delta.
CompressedImages CompressImages(const std::vector<std::vector<std::uint8_t>>& images,
                                Compression compression);

// Decodes every image of imageBytes bytes. Nothing when the offsets do not
// rise within the data, a stream has no kind or an unknown one, or an
// operation reaches past its stream or its image: data that vux did not
// write is never trusted.
std::optional<std::vector<std::vector<std::uint8_t>>> DecompressImages(
    std::span<const std::uint8_t> data, const std::vector<std::uint32_t>& offsets,
    std::size_t imageBytes);

}  // namespace formats
