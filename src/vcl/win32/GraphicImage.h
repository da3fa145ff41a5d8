// Implements vcl/ExtCtrls.h: drawing the layer's bitmaps and pixel rows with
// GDI, for the image control and the paint box.
#pragma once

#include <cstdint>

#include "vcl/Graphics.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// The header of a top-down 32-bit DIB: its pixels are 0xFFRRGGBB rows, as
// TBitmap::ReadRowArgb writes them (blue, green, red, pad in memory).
BITMAPINFO TopDownArgbInfo(int width, int height);

// Draws width x height pixels of 0xFFRRGGBB rows at (left, top), each a
// square of pixelSize device pixels.
void DrawArgb(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels,
              int pixelSize = 1);

// Draws the top-left columns x rows of the bitmap (less where it is smaller)
// at the device context's origin, each bitmap pixel a square of pixelSize
// device pixels, through a 32-bit DIB and StretchDIBits.
void DrawBitmap(HDC dc, const TBitmap& bitmap, int columns, int rows, int pixelSize = 1);

// The image control's window: its background, then the bitmap (if there is
// one) from the top-left corner, each pixel a square of pixelSize device
// pixels, clipped to width x height.
void DrawImageArea(HDC dc, const TBitmap* bitmap, int width, int height, int pixelSize,
                   COLORREF background);

}  // namespace vcl
