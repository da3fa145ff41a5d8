// Implements vcl/Dialogs.h and vcl/Forms.h: the simple message box and the
// error box, both MessageBoxA, modal over the program's active window.
#pragma once

#include <string>

namespace vcl {

// The simple message box: the text, no icon, one OK button (MB_OK).
void ShowMessageBox(const std::string& caption, const std::string& text);
// The error box: the stop icon (MB_OK | MB_ICONERROR); the text is
// ErrorBoxText(message).
void ShowErrorBox(const std::string& caption, const std::string& message);

// Breaks the lines of text between words so that none is wider than
// maxWidth pixels in the system's message-box font; a single word wider than
// that is broken where it reaches the limit. Line feeds in text are kept.
std::string WrapText(const std::string& text, int maxWidth);

}  // namespace vcl
