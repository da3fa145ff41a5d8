// Implements vcl/forms/MessageBoxes.h: the two boxes that tell the user
// something, the simple message box and the error box. Both are modal,
// centred on the screen, with one OK button that Enter and Escape both press.
#pragma once

#include <string>

#include "vcl/forms/MessageBoxes.h"

class QFont;

namespace vcl {

// Breaks the lines of text between words so that none is wider than
// maxWidth pixels in font; a single word wider than that is broken where it
// reaches the limit. Line feeds in text are kept.
std::string WrapText(const std::string& text, const QFont& font, int maxWidth);

}  // namespace vcl
