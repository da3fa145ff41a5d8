/*
 * Counts the luminance of the used part of the picture, one row at a time, into 256 bins. It then
 * walks the bins from each end until a hundredth of the pixels is reached.
 */
#include "render/AutoLevels.h"

#include <vector>

#include "render/Shape.h"

namespace render {

Levels LevelsOfHistogram(const std::array<long long, 256>& histogram) {
    long long total = 0;
    for (const long long count : histogram) {
        total += count;
    }
    // With no pixels, 0 >= 0 would hold at the first step of both walks and give 0 and 255 instead
    // of the defaults.
    if (total == 0) {
        return {};
    }
    // At least 1%: a count c of pixels reaches it when 100 c >= total.
    Levels levels;
    long long below = 0;
    for (int v = 0; v < 256; ++v) {
        below += histogram[static_cast<std::size_t>(v)];
        // In whole numbers, without rounding: of 250 pixels, 2 are too few (200) and 3 suffice
        // (300).
        if (100 * below >= total) {
            levels.black = v;
            break;
        }
    }
    // Counted afresh from the top, so a picture of one luminance gets the same value for black and
    // white.
    long long above = 0;
    for (int v = 255; v >= 0; --v) {
        above += histogram[static_cast<std::size_t>(v)];
        if (100 * above >= total) {
            levels.white = v;
            break;
        }
    }
    return levels;
}

Levels AutoLevelsOf(const PixelRows& picture, const RenderOptions& options) {
    if (!options.autoLevels) {
        return {};
    }
    const CropRect part = UsedPart(picture.Width(), picture.Height(), options.crop);
    std::array<long long, 256> histogram{};
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
    for (int y = part.y; y < part.y + part.height; ++y) {
        picture.Read(y, part.x, part.width, row.data());
        for (const std::uint32_t pixel : row) {
            ++histogram[static_cast<std::size_t>(Luminance(pixel))];
        }
    }
    return LevelsOfHistogram(histogram);
}

}  // namespace render
