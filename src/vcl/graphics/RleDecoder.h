// Run-length decoding of 8- and 4-bit bitmap pixel data into one byte per
// pixel (colour-table indices).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>

namespace vcl::detail {

enum class RleKind { Rle8, Rle4 };

// Decodes data into width x height indices, out holding height rows of
// stride bytes (stride >= width) with the bottom row first (the order the
// data comes in). out must be cleared (all 0) and stays so where the data
// sets no pixel: pixels the data skips (delta, end of line, end of bitmap,
// data ending early) and the bytes between width and stride are index 0.
// Only what the data sets is written, so memory the system hands out
// cleared is never touched for the pixels a short file lacks.
//
// Corrupt data is decoded as far as it is valid and never writes outside
// out: pixels of a run that fall past the end of a row are dropped, a delta
// past the end of a row leaves the rest of that row skipped, a move past the
// last row ends decoding, and so does data that ends inside an escape.
//
// Looks at stop after every slice of kRleStopSliceBytes of data (a
// millisecond's work or so, whatever the runs say) and raises EAbort
// "Operation aborted" once it is requested; out is then partly written.
void DecodeRle(std::span<const std::uint8_t> data, RleKind kind, int width, int height,
               std::uint8_t* out, std::size_t stride, const std::stop_token& stop = {});

// The data decoded between two looks at the stop token: at most 32768 runs,
// 8 million pixels.
inline constexpr std::size_t kRleStopSliceBytes = std::size_t{64} << 10;

}  // namespace vcl::detail
