#include "render/WindowResult.h"

#include <algorithm>

#include "vcl/Graphics.h"
#include "vcl/graphics/Reduction.h"

namespace render {

screen::ScreenBytes WriteScreen(const vcl::TBitmap& bitmap) {
    screen::ScreenBytes bytes{};
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            bytes[screen::ByteIndex(page, x)] = screen::PackColumn([&](int k) {
                return bitmap.GetPixel(x, page * screen::kRowsPerPage + k) == vcl::clBlack;
            });
        }
    }
    return bytes;
}

screen::ScreenBytes ReduceAndWrite(vcl::TPicture& picture) {
    vcl::TBitmap* bitmap = picture.Bitmap();
    bitmap->SetPixelFormat(vcl::pf1bit);
    return WriteScreen(*bitmap);
}

screen::ScreenBytes ReduceAsVuxWriter(const PixelRows& picture) {
    // Each pixel is reduced on its own, so the part outside the screen
    // cannot change the part inside.
    RgbImage visible(std::min(picture.Width(), screen::kWidth),
                     std::min(picture.Height(), screen::kHeight));
    for (int y = 0; y < visible.height; ++y) {
        picture.Read(y, 0, visible.width, &visible.At(0, y));
    }
    const vcl::TBitmap bitmap(vcl::detail::ReduceArgbToOneBit(
        visible.width, visible.height, [&](int y) { return visible.Row(y); }));
    return WriteScreen(bitmap);
}

}  // namespace render
