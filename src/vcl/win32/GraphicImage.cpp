// Implements vcl/ExtCtrls.h: bitmaps and pixel rows drawn with StretchDIBits.
#include "vcl/win32/GraphicImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vcl {

// Paints bitmaps through 32-bit DIBs. DrawImageArea fills the background, sets a clip and works
// out how many bitmap pixels are needed; DrawBitmap limits that to the bitmap's size and copies
// the rows into one buffer; DrawArgb stretches the buffer onto the device context, using the
// header built here. Its negative height is what marks the first row as the top one.
BITMAPINFO TopDownArgbInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void DrawArgb(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels,
              int pixelSize) {
    const BITMAPINFO info = TopDownArgbInfo(width, height);
    // Enlarging copies pixels whole: no smoothing.
    StretchDIBits(dc, left, top, width * pixelSize, height * pixelSize, 0, 0, width, height, pixels,
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawBitmap(HDC dc, const TBitmap& bitmap, int columns, int rows, int pixelSize) {
    columns = std::min(bitmap.Width(), columns);
    rows = std::min(bitmap.Height(), rows);
    // An empty bitmap or area ends here, before the sizes are cast to unsigned.
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // 0xFFRRGGBB rows are exactly a top-down 32-bit DIB's blue, green, red, pad.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(columns) *
                                      static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        bitmap.ReadRowArgb(r, pixels.data() + static_cast<std::size_t>(r) * columns, columns);
    }
    DrawArgb(dc, 0, 0, columns, rows, pixels.data(), pixelSize);
}

void DrawImageArea(HDC dc, const TBitmap* bitmap, int width, int height, int pixelSize,
                   COLORREF background) {
    const RECT area{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // A pixelSize below 1 must not reach the divisions below.
    if (bitmap == nullptr || pixelSize < 1) {
        return;
    }
    HRGN clip = CreateRectRgn(0, 0, width, height);
    const int saved = SaveDC(dc);
    SelectClipRgn(dc, clip);
    // Rounded up so that a partly visible pixel is still drawn: a width of 10 at pixelSize 4 gives
    // 3 columns, 12 device pixels, and the clip cuts off the last 2.
    DrawBitmap(dc, *bitmap, (width + pixelSize - 1) / pixelSize,
               (height + pixelSize - 1) / pixelSize, pixelSize);
    // Gives the caller back its own clipping. SelectClipRgn works on a copy, so the region is
    // still ours to delete.
    RestoreDC(dc, saved);
    DeleteObject(clip);
}

}  // namespace vcl
