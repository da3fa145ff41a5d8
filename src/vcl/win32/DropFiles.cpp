// Implements vcl/Windows.h: DragAcceptFiles, DragQueryFileA and DragFinish
// on the shell's own calls; the shell delivers the drops as WM_DROPFILES.
#include "vcl/Windows.h"
#include "vcl/win32/Win32.h"

namespace vcl {

void DragAcceptFiles(HWND Wnd, bool Accept) {
    if (IsWindow(Wnd)) {
        ::DragAcceptFiles(NativeWindow(Wnd), Accept ? TRUE : FALSE);
    }
}

UINT DragQueryFileA(HDROP Drop, UINT File, char* Buffer, UINT Size) {
    return ::DragQueryFileA(reinterpret_cast<::HDROP>(Drop), File, Buffer, Size);
}

void DragFinish(HDROP Drop) {
    ::DragFinish(reinterpret_cast<::HDROP>(Drop));
}

}  // namespace vcl
