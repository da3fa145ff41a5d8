/*
 * Converts between a bitmap and a one-bit screen image pixel by pixel, and inverts such an image.
 */
#include "app/model/ScreenImage.h"

#include "screen/ScreenFile.h"

namespace app {

render::MonoImage ScreenOf(const vcl::TBitmap& bitmap) {
    render::MonoImage screen(screen::kWidth, screen::kHeight);
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            // Tested before GetPixel, so a bitmap smaller than the screen is never read beyond its
            // edge. Any colour other than exact black counts as white.
            const bool inside = x < bitmap.Width() && y < bitmap.Height();
            screen.SetBlack(x, y, inside && bitmap.GetPixel(x, y) == vcl::clBlack);
        }
    }
    return screen;
}

std::unique_ptr<vcl::TBitmap> BitmapOf(const render::MonoImage& screen) {
    auto bitmap = std::make_unique<vcl::TBitmap>();
    bitmap->SetPixelFormat(vcl::pf1bit);
    bitmap->SetSize(screen.width, screen.height);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.Black(x, y)) {
                bitmap->SetPixel(x, y, vcl::clBlack);
            }
        }
    }
    return bitmap;
}

render::MonoImage Inverted(render::MonoImage screen) {
    for (auto& pixel : screen.black) {
        // Any non-zero value counts as black: 0 becomes 1, and both 1 and 255 become 0.
        pixel = pixel != 0 ? 0 : 1;
    }
    return screen;
}

}  // namespace app
