// Implements vcl/ExtCtrls.h: drawing the layer's bitmaps with GDI, for the
// image control.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// Draws the top-left columns x rows of the bitmap (less where it is smaller)
// at the device context's origin, one device pixel per bitmap pixel, through
// a 32-bit DIB and StretchDIBits.
void DrawBitmap(HDC dc, const TBitmap& bitmap, int columns, int rows);

}  // namespace vcl
