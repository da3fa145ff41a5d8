// Run-length decoding of 8- and 4-bit bitmap pixel data into one byte per
// pixel (colour-table indices).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vcl::detail {

enum class RleKind { Rle8, Rle4 };

// Decodes data into width x height indices, out holding height rows of
// stride bytes (stride >= width) with the bottom row first (the order the
// data comes in). Every byte of out is written, so out need not be cleared:
// pixels the data skips (delta, end of line, end of bitmap, data ending
// early) and the bytes between width and stride get index 0.
//
// Corrupt data is decoded as far as it is valid and never writes outside
// out: pixels of a run that fall past the end of a row are dropped, a delta
// past the end of a row leaves the rest of that row skipped, a move past the
// last row ends decoding, and so does data that ends inside an escape.
void DecodeRle(std::span<const std::uint8_t> data, RleKind kind, int width, int height,
               std::uint8_t* out, std::size_t stride);

}  // namespace vcl::detail
