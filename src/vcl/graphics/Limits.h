// Caps on what a picture file may make us allocate. Every reader checks its
// header against these before it allocates anything large.
#pragma once

#include <cstdint>

namespace vcl::limits {

// Largest pixel memory one bitmap may hold (1 GiB). A file that would need
// more is refused with EOutOfResources before the pixels are allocated.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 30;

// Largest amount of a file a reader takes into memory in one piece
// (compressed pixel data, a whole icon, a metafile's records).
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

}  // namespace vcl::limits
