// Implements vcl/Windows.h on the system's headers: the one place the Win32
// half includes them. Our own headers come first, then <windows.h>, whose
// macros that share names with ours (RGB, GetRValue, ..., WM_DROPFILES) are
// removed again: in this half those names mean the class library's (same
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

namespace vcl {

// The class library's handle of a window is the system's handle itself.
inline ::HWND NativeWindow(HWND Wnd) {
    return reinterpret_cast<::HWND>(Wnd);
}
inline HWND LibraryWindow(::HWND Wnd) {
    return reinterpret_cast<HWND>(Wnd);
}

}  // namespace vcl
