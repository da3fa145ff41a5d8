/*
 * Copies pictures pixel by pixel between the toolkit's bitmaps and the renderer's images. Reading
 * a bitmap fills a screen of fixed size, while building one takes its size from the image.
 */
#include "app/model/ScreenImage.h"

#include "screen/ScreenFile.h"

namespace app {

render::MonoImage ScreenOf(const vcl::TBitmap& bitmap) {
    render::MonoImage screen(screen::kWidth, screen::kHeight);
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            // The bounds are tested first, so GetPixel is not called outside a bitmap smaller than
            // the screen.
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
            // Just the black pixels are written; the others keep the colour SetSize left them.
            if (screen.Black(x, y)) {
                bitmap->SetPixel(x, y, vcl::clBlack);
            }
        }
    }
    return bitmap;
}

render::MonoImage Inverted(render::MonoImage screen) {
    for (auto& pixel : screen.black) {
        // Any nonzero value counts as black, and the result is exactly 0 or 1.
        pixel = pixel != 0 ? 0 : 1;
    }
    return screen;
}

std::shared_ptr<const vcl::TBitmap> PictureOnWhite(const render::RgbImage& frame) {
    auto bitmap = std::make_shared<vcl::TBitmap>();
    bitmap->SetSize(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* row = frame.Row(y);
        for (int x = 0; x < frame.width; ++x) {
            // Red sits in bits 16 to 23 here and blue in bits 0 to 7, so the two trade places
            // below: 0x112233 is stored as 0x332211.
            const std::uint32_t pixel = render::OnWhite(row[x]);
            // TColor is 0x00BBGGRR.
            bitmap->SetPixel(x, y,
                             static_cast<vcl::TColor>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) |
                                                      ((pixel >> 16) & 0xFFu)));
        }
    }
    return bitmap;
}

}  // namespace app
