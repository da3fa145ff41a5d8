// Implements vcl/Dialogs.h and vcl/Forms.h: the two boxes that tell the user
// something, the simple message box and the error box. Both are modal,
// centred on the screen, with one OK button that Enter and Escape both press.
#pragma once

#include <string>

class QFont;

namespace vcl {

// The simple message box: no icon.
void ShowMessageBox(const std::string& caption, const std::string& text);
// The error box: the stop icon; the text is ErrorBoxText(message).
void ShowErrorBox(const std::string& caption, const std::string& message);

// Breaks the lines of text between words so that none is wider than
// maxWidth pixels in font; a single word wider than that is broken where it
// reaches the limit. Line feeds in text are kept.
std::string WrapText(const std::string& text, const QFont& font, int maxWidth);

// The message of the exception being handled (inside a catch block); silent
// is set for EAbort, which is never shown.
std::string CurrentExceptionMessage(bool& silent);

}  // namespace vcl
