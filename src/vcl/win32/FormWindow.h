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

}  // namespace vcl
