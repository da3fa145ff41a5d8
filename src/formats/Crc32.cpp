/*
 * Computes the checksum a byte at a time, with a table holding the eight shift steps for each byte
 * value.
 */
#include "formats/Crc32.h"

#include <array>

namespace formats {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    }
    // Cancels the initial value when there are no bytes, so empty input gives 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace formats
