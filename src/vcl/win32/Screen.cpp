// Implements vcl/Forms.h: TScreen on the system's metrics of the primary screen.
#include "vcl/Forms.h"
#include "vcl/win32/Win32.h"

namespace vcl {

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::WorkAreaRect() const {
    RECT area{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) == FALSE) {
        return {0, 0, Width(), Height()};
    }
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace vcl
