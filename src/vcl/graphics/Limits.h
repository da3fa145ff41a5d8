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

// Most records one metafile playback interprets; the records after them are
// left undrawn.
constexpr std::uint64_t kMaxPlaybackRecords = std::uint64_t{1} << 22;

// Most points one shape of a metafile may have; larger shapes are skipped.
// Keeps the memory a shape takes to draw within some tens of MiB.
constexpr std::uint64_t kMaxPlaybackShapePoints = std::uint64_t{1} << 20;

// Work one metafile playback may do, in units of about a pixel written or an
// edge crossed, beyond kPlaybackWorkPerPixel for each pixel it draws on: a
// few tenths of a second at most. What is drawn when it is spent stays.
constexpr std::uint64_t kMaxPlaybackWork = std::uint64_t{1} << 25;

#else

// Fuzz builds (CMake option VUX_FUZZ_CAPS) walk the same paths with 1 MiB
// caps, so that an input claiming a picture at the cap costs a millisecond.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxPlaybackRecords = std::uint64_t{1} << 14;
constexpr std::uint64_t kMaxPlaybackShapePoints = std::uint64_t{1} << 12;
constexpr std::uint64_t kMaxPlaybackWork = std::uint64_t{1} << 18;

#endif

// The playback's allowance for every pixel of the bitmap it draws on, so
// that a larger bitmap may be filled a number of times too.
constexpr std::uint64_t kPlaybackWorkPerPixel = 16;

}  // namespace vcl::limits
