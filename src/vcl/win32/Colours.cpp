// Implements the colours of vcl/Controls.h on Win32.
#include "vcl/win32/Colours.h"

#include "vcl/Controls.h"

namespace vcl {

COLORREF ColorRefOf(TColor color) {
    if ((color & clSystemColor) != 0) {
        return GetSysColor(static_cast<int>(color & 0xFF));
    }
    return color & 0xFFFFFF;
}

}  // namespace vcl
