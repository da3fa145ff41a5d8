// Implements vcl/Forms.h: what the application object needs of a form's window.
#pragma once

#include "vcl/Forms.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// Shows the form's window with a ShowWindow command (SW_SHOWNORMAL, ...).
void ShowFormWindow(TForm& form, int showCommand);
// Whether msg is a key of the form's dialog navigation (Tab, Alt+letter),
// which has then been handled.
bool IsFormNavigation(MSG& msg);
// Whether msg is a key the form takes before the control with the focus:
// a shortcut of its popup menu, a key its preview takes, Shift+F10 or the
// Menu key, Enter or Escape of a dialog. It has then been handled.
bool IsFormKey(const MSG& msg);
// Serves one message of the program's loops: the form's keys first, then
// the dialog navigation, then the window it is for.
void DispatchFormMessage(MSG& msg);
// The messages of a form that serve its controls: their notifications, the
// default button and the popup menu. False for any other message.
bool HandleControlMessage(TForm& form, ::HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                          LRESULT& result);

}  // namespace vcl
