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
    // Handles a message for the control; false leaves it to the window's
    // default handling. Result is what the message answers.
    using Handler = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

    ::HWND window = nullptr;
    Maker make;
    Handler handle;

    // Gives the control its maker; the window is made now.
    static void Attach(TControl& control, Maker maker);
    // Gives the control its maker; the window is made once the control has a
    // parent, as its child from the start: edit boxes, combo boxes and track
    // bars send their notifications to the parent they were made in.
    static void AttachInParent(TControl& control, Maker maker);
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

    // Gives the control its message handler, made inside the control's own
    // members so that it reaches what they reach.
    static void SetHandler(TControl& control, Handler handler);
    // Hands a message to the handler of the control that window shows;
    // false when there is none or it left the message alone.
    static bool Handle(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// A form hands the notifications its system controls send it (WM_COMMAND,
// WM_HSCROLL) back to the control they came from as these messages, with the
// same parameters.
constexpr UINT CN_COMMAND = WM_APP + 0x3B00 + WM_COMMAND;
constexpr UINT CN_HSCROLL = WM_APP + 0x3B00 + WM_HSCROLL;

// The window that holds the windows of controls without a parent: hidden,
// never shown.
::HWND ParkingWindow();

}  // namespace vcl
