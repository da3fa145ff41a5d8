// The 576 bytes of one screen, in screen-file order, and pixel access to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/ScreenFile.h"

namespace cli {

using ScreenBytes = std::array<std::uint8_t, screen::kFileBytes>;

// Where pixel (x, y) lives: byte 96 * (y / 8) + x, bit y % 8.
constexpr std::size_t ScreenIndex(int x, int y) {
    return static_cast<std::size_t>(screen::kWidth * (y / screen::kRowsPerPage) + x);
}

inline bool IsBlack(const ScreenBytes& s, int x, int y) {
    return ((s[ScreenIndex(x, y)] >> (y % screen::kRowsPerPage)) & 1u) != 0;
}

inline void SetBlack(ScreenBytes& s, int x, int y, bool black) {
    const auto bit = static_cast<std::uint8_t>(1u << (y % screen::kRowsPerPage));
    std::uint8_t& byte = s[ScreenIndex(x, y)];
    byte = static_cast<std::uint8_t>(black ? byte | bit : byte & ~bit);
}

}  // namespace cli
