// Little-endian numbers appended to a byte buffer: the writing side of
// ByteReader, for the formats that store their numbers that way (BMP, GIF,
// vux's frames file).
#pragma once

#include <cstdint>
#include <vector>

namespace vcl {

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

}  // namespace vcl
