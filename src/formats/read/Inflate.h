// Deflate (RFC 1951) unpacked, as gzip holds it: table-driven, every read
// bounded, the output capped at the size the caller expects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

// The unpacked bytes, or nothing when the stream is damaged, ends early or
// would unpack to more than `expected` bytes; `expected` is also what is
// reserved.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> packed,
                                                 std::size_t expected);

}  // namespace formats
