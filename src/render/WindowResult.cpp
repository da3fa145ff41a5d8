/*
 * Copies the picture's top-left corner to a fixed-size screen, row by row, letting the picture
 * decide which pixels count as black.
 */
#include "render/WindowResult.h"

#include <algorithm>
#include <vector>

#include "screen/ScreenFile.h"

namespace render {

MonoImage WindowResult(const PixelRows& picture) {
    MonoImage screen(screen::kWidth, screen::kHeight);
    const int width = std::min(picture.Width(), screen::kWidth);
    const int height = std::min(picture.Height(), screen::kHeight);
    // One buffer serves every row; max keeps a negative width from becoming a huge size.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(std::max(width, 0)));
    for (int y = 0; y < height; ++y) {
        picture.Read(y, 0, width, row.data());
        for (int x = 0; x < width; ++x) {
            screen.SetBlack(x, y, picture.SavedBlack(row[static_cast<std::size_t>(x)]));
        }
    }
    return screen;
}

}  // namespace render
