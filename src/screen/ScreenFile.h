// The layout of a screen file: 96 x 48 pixels in six pages of eight rows, one
// byte per column of a page, bit k the page's row k, 1 for black. No header:
// the file is exactly the 576 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace screen {

constexpr int kWidth = 96;
constexpr int kHeight = 48;
constexpr int kRowsPerPage = 8;
constexpr int kPages = kHeight / kRowsPerPage;
constexpr int kFileBytes = kPages * kWidth;  // 576

using ScreenBytes = std::array<std::uint8_t, kFileBytes>;

// The byte of column x of page p: page by page from the top, column by
// column from the left.
constexpr std::size_t ByteIndex(int page, int x) {
    return static_cast<std::size_t>(kWidth * page + x);
}

// Where pixel (x, y) lives: byte 96 * (y / 8) + x, bit y % 8.
constexpr std::size_t PixelIndex(int x, int y) {
    return ByteIndex(y / kRowsPerPage, x);
}

// Whether row k of a page is black in the column's byte.
constexpr bool RowIsBlack(std::uint8_t column, int k) {
    return ((column >> k) & 1u) != 0;
}

// The byte of one column from its eight pixels. isBlack(k) answers for row k
// of the page; it is asked from the bottom row (7) up to the top row (0),
// once each, and each answer shifts the earlier ones up.
template <class IsBlack>
std::uint8_t PackColumn(IsBlack isBlack) {
    std::uint8_t bits = 0;
    for (int k = kRowsPerPage - 1; k >= 0; --k) {
        bits = static_cast<std::uint8_t>((bits << 1) | (isBlack(k) ? 1u : 0u));
    }
    return bits;
}

inline bool IsBlack(const ScreenBytes& s, int x, int y) {
    return RowIsBlack(s[PixelIndex(x, y)], y % kRowsPerPage);
}

inline void SetBlack(ScreenBytes& s, int x, int y, bool black) {
    const auto bit = static_cast<std::uint8_t>(1u << (y % kRowsPerPage));
    std::uint8_t& byte = s[PixelIndex(x, y)];
    byte = static_cast<std::uint8_t>(black ? byte | bit : byte & ~bit);
}

}  // namespace screen
