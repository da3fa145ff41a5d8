/*
 * Builds a mask by turning opacity into grey pixels and passing them through the same Render as
 * the picture, so mask and picture line up.
 */
#include "render/Coverage.h"

#include <algorithm>

#include "render/Render.h"

namespace render {

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

AlphaRows::AlphaRows(const RgbImage& image) : PixelRows(image.width, image.height), image_(image) {}

void AlphaRows::Read(int y, int x, int count, std::uint32_t* out) const {
    const std::uint32_t* row = image_.Row(y) + x;
    for (int i = 0; i < count; ++i) {
        // Opacity is inverted into grey: alpha 0x40 gives 0xBF, hence 0xFFBFBFBF.
        const std::uint32_t clear = 0xFFu - (row[i] >> 24);
        out[i] = kOpaqueBlack | clear << 16 | clear << 8 | clear;
    }
}

void OpaqueRows::Read(int, int, int count, std::uint32_t* out) const {
    std::fill_n(out, count, kOpaqueBlack);
}

MonoImage Coverage(const PixelRows& opacity, const RenderOptions& options) {
    // Starts from defaults and copies placement only, so the picture's tone or dithering cannot
    // alter its mask.
    RenderOptions placing;
    placing.size = options.Size();
    placing.scaling = options.scaling;
    placing.crop = options.crop;
    placing.offset = options.offset;
    placing.threshold = RenderOptions::kDefaultThreshold;
    return Render(opacity, placing);
}

}  // namespace render
