/*
 * Copies a screen's pixels into a MonoImage and turns such pictures into text, both from the top
 * row down.
 */
#include "render/MonoImage.h"

namespace render {

MonoImage FromScreen(const screen::ScreenBytes& bytes) {
    MonoImage image(screen::kWidth, screen::kHeight);
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            image.SetBlack(x, y, screen::IsBlack(bytes, x, y));
        }
    }
    return image;
}

// Rows carry no line break; a picture of height 0 gives no rows.
std::vector<std::string> AsciiRows(const MonoImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            row += image.Black(x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace render
