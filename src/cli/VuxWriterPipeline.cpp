/*
 * Makes screen bytes from files and bitmaps. A screen file's bytes are returned as read, while
 * pictures are reduced to one bit and then packed by WriteScreen; PixelsOf stops before the
 * reduction and keeps the colours.
 */
#include "cli/VuxWriterPipeline.h"

#include "screen/ScreenFileIO.h"
#include "vcl/Graphics.h"
#include "vcl/graphics/Reduction.h"

namespace cli {

screen::ScreenBytes WriteScreen(const vcl::TBitmap& bitmap) {
    screen::ScreenBytes bytes{};
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            // The callback's k counts rows within the page, so with eight rows a page, page 2 and
            // k = 3 read row 19.
            bytes[screen::ByteIndex(page, x)] = screen::PackColumn([&](int k) {
                return bitmap.GetPixel(x, page * screen::kRowsPerPage + k) == vcl::clBlack;
            });
        }
    }
    return bytes;
}

screen::ScreenBytes ConvertAsVuxWriter(const std::string& path, bool* shortFile) {
    if (screen::IsScreenFileName(path)) {
        const screen::ScreenFileContent content = screen::ReadScreenFileContent(path);
        // Set only on this path: for a picture the caller's flag keeps the value it had.
        if (shortFile != nullptr) {
            *shortFile = content.Short();
        }
        return content.bytes;
    }
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    vcl::TBitmap* bitmap = picture.Bitmap();
    // Has to precede WriteScreen, which sets bits for exact black only; an unreduced dark grey
    // would come out white.
    bitmap->SetPixelFormat(vcl::pf1bit);
    return WriteScreen(*bitmap);
}

screen::ScreenBytes ReduceAsVuxWriter(const RgbImage& image) {
    const vcl::TBitmap bitmap(vcl::detail::ReduceArgbToOneBit(image.width, image.height,
                                                              [&](int y) { return image.Row(y); }));
    return WriteScreen(bitmap);
}

RgbImage PixelsOf(const vcl::TBitmap& bitmap) {
    if (bitmap.Empty()) {
        return {};
    }
    RgbImage image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < image.height; ++y) {
        // Fills a whole row through the pointer to its first pixel, which relies on a row's pixels
        // lying side by side in RgbImage.
        bitmap.ReadRowArgb(y, &image.At(0, y));
    }
    return image;
}

RgbImage LoadVuxWriterPicture(const std::string& path) {
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    return PixelsOf(*picture.Bitmap());
}

}  // namespace cli
