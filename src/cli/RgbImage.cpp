/*
 * Blends translucent pixels over white in place and leaves them opaque, so a second call changes
 * nothing.
 */
#include "cli/RgbImage.h"

namespace cli {

void FlattenOnWhite(RgbImage& image) {
    for (std::uint32_t& pixel : image.argb) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0xFF) {
            continue;
        }
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            // Black at alpha 128 becomes (0 + 255 * 127 + 127) / 255 = 127 in each channel.
            const std::uint32_t c = (pixel >> shift) & 0xFFu;
            // c * alpha + 255 * (255 - alpha), divided by 255 and rounded.
            const std::uint32_t blended = (c * alpha + 255 * (255 - alpha) + 127) / 255;
            out |= blended << shift;
        }
        pixel = out;
    }
}

}  // namespace cli
