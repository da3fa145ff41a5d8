// A one-bit picture of any size: which pixels are black, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/ScreenFile.h"

namespace render {

struct MonoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> black;  // width * height values, 1 for black

    MonoImage() = default;
    MonoImage(int w, int h)
        : width(w),
          height(h),
          black(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

    bool Black(int x, int y) const { return black[Index(x, y)] != 0; }
    void SetBlack(int x, int y, bool isBlack) { black[Index(x, y)] = isBlack ? 1 : 0; }

    bool operator==(const MonoImage&) const = default;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// The 96 x 48 picture a screen file's bytes hold.
MonoImage FromScreen(const screen::ScreenBytes& bytes);

// The picture as rows of '#' (black) and '.' (white).
std::vector<std::string> AsciiRows(const MonoImage& image);

}  // namespace render
