// Implements the colours of vcl/Controls.h on Win32: system colours come from
// the desktop's colour scheme.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// A system colour (clBtnFace, clWindowText) or an RGB colour as GDI takes it.
COLORREF ColorRefOf(TColor color);

}  // namespace vcl
