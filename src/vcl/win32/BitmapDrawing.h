// Implements vcl/ExtCtrls.h and vcl/ExtDlgs.h: drawing the layer's bitmaps
// with GDI, for the image control and the preview pane.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// Draws the top-left columns x rows of the bitmap (less where it is smaller)
// at (x, y), scaled to width x height, through a 32-bit DIB and StretchDIBits.
void DrawBitmap(HDC dc, const TBitmap& bitmap, int columns, int rows, int x, int y, int width,
                int height);

}  // namespace vcl
