// Implements vcl/forms/MessageBoxes.h: the simple message box (MB_OK) and
// the error box (MB_OK | MB_ICONERROR), both MessageBoxA, modal over the
// program's active window.
#pragma once

#include <string>

#include "vcl/forms/MessageBoxes.h"

namespace vcl {

// Breaks the lines of text between words so that none is wider than
// maxWidth pixels in the system's message-box font; a single word wider than
// that is broken where it reaches the limit. Line feeds in text are kept.
std::string WrapText(const std::string& text, int maxWidth);

}  // namespace vcl
