// Implements vcl/Controls.h: the system window behind each control.
#pragma once

#include <functional>

#include "vcl/Controls.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// A control's window, made on first need by the control's own maker (a child
// of its parent's window, or of a hidden window while it has no parent).
// Destroying a window destroys its child windows with it; the record then
// forgets them (WM_NCDESTROY), and a later need makes them anew.
struct TWidgetRef {
    using Maker = std::function<::HWND(::HWND parent)>;

    ::HWND window = nullptr;
    Maker make;

    // Gives the control its maker; the window is made now.
    static void Attach(TControl& control, Maker maker);
    // The control's window, made now when there is none.
    static ::HWND Realize(TControl& control);
    // The window if there is one; null otherwise.
    static ::HWND Of(const TControl& control) { return control.widget_->window; }
    // Destroys the control's window (with its children) now.
    static void Destroy(TControl& control);
    // The control that a window of this half shows; null for any other window.
    static TControl* ControlOf(::HWND window);
    // Every window procedure of this half calls it for WM_NCDESTROY: the
    // control forgets its window, and the window's font goes with it.
    static void Unbind(::HWND window);
};

// The window that holds the windows of controls without a parent: hidden,
// never shown.
::HWND ParkingWindow();

}  // namespace vcl
