// Implements vcl/Windows.h on the system's headers: the one place the Win32
// half includes them. Our own headers come first, then <windows.h>, whose
// macros that share names with ours (RGB, GetRValue, ..., WM_DROPFILES, the
// VK_ key codes) are removed again: in this half those names mean the class library's (same
// values). Inside namespace vcl, HWND is the library's; the system's is ::HWND.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/Windows.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
// clang-format on

#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef WM_DROPFILES
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_SHIFT
#undef VK_CONTROL
#undef VK_MENU
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_PRIOR
#undef VK_NEXT
#undef VK_END
#undef VK_HOME
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef VK_INSERT
#undef VK_DELETE
#undef VK_APPS
#undef VK_NUMPAD0
#undef VK_MULTIPLY
#undef VK_ADD
#undef VK_SUBTRACT
#undef VK_DECIMAL
#undef VK_DIVIDE
#undef VK_F1
#undef VK_F10
#undef VK_F12
#undef VK_OEM_PLUS
#undef VK_OEM_COMMA
#undef VK_OEM_MINUS
#undef VK_OEM_PERIOD

namespace vcl {

// The class library's handle of a window is the system's handle itself.
inline ::HWND NativeWindow(HWND Wnd) {
    return reinterpret_cast<::HWND>(Wnd);
}
inline HWND LibraryWindow(::HWND Wnd) {
    return reinterpret_cast<HWND>(Wnd);
}

}  // namespace vcl
