// Implements the input of vcl/Controls.h on Win32: the shift state of the
// keyboard and of a mouse message.
#pragma once

#include "vcl/Controls.h"
#include "vcl/win32/Win32.h"

namespace vcl {

// ssShift, ssCtrl and ssAlt as the keyboard holds them for the message being served.
TShiftState KeyboardShiftState();
// The keys and buttons of a mouse message's MK_ flags, with Alt from the keyboard.
TShiftState MouseShiftState(WPARAM flags);

}  // namespace vcl
