// Small helpers shared by everything that touches pixel memory: little-endian
// loads and stores, the luminance weights and the standard channel masks.
#pragma once

#include <cstdint>

namespace vcl::detail {

inline std::uint32_t LoadU16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    return LoadU16(p) | (LoadU16(p + 2) << 16);
}
inline std::uint64_t LoadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(LoadU32(p)) |
           (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}
inline void StoreU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
    StoreU16(p, v);
    StoreU16(p + 2, v >> 16);
}

// The weights of red, green and blue in luminance, out of 256 (0.299, 0.587
// and 0.114 of the usual formula): "nearer" and "darker" as the eye sees them.
constexpr std::uint32_t kWeightRed = 77;
constexpr std::uint32_t kWeightGreen = 150;
constexpr std::uint32_t kWeightBlue = 29;

// The channel masks of 16- and 32-bit pixels that state none.
struct ChannelMasks {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};
constexpr ChannelMasks kStandardMasks16 = {0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kStandardMasks32 = {0xFF0000, 0xFF00, 0xFF};

}  // namespace vcl::detail
