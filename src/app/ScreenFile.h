// The layout of a screen file: 96 x 48 pixels in six pages of eight rows,
// one byte per column of a page, bit k the page's row k, 1 for black.
#pragma once

namespace screen {

constexpr int kWidth = 96;
constexpr int kHeight = 48;
constexpr int kRowsPerPage = 8;
constexpr int kPages = kHeight / kRowsPerPage;
constexpr int kFileBytes = kPages * kWidth;  // 576

}  // namespace screen
