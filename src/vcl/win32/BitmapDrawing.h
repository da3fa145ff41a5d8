// Implements vcl/ExtCtrls.h: drawing the layer's bitmaps with GDI, for the
// image control.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/win32/Win32.h"

namespace vcl {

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
