// Caps on what a picture file may make us allocate. Every reader checks its
// header against these before it allocates anything large.
#pragma once

#include <cstdint>

namespace vcl::limits {

#ifndef VUX_FUZZ_CAPS

// Largest pixel memory one bitmap may hold (1 GiB). A file that would need
// more is refused with EOutOfResources before the pixels are allocated.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 30;

// Largest amount of a file a reader takes into memory in one piece
// (compressed pixel data, a whole icon, a metafile's records).
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

#else

// Fuzz builds (CMake option VUX_FUZZ_CAPS) walk the same paths with 1 MiB
// caps, so that an input claiming a picture at the cap costs a millisecond.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 20;

#endif

}  // namespace vcl::limits
