// The two boxes of vcl/Dialogs.h and vcl/Forms.h that tell the user
// something, and their text. Each windowing half shows them its own way,
// modal, with one OK button.
#pragma once

#include <functional>
#include <string>

namespace vcl {

// Each windowing half defines these two.
//
// The simple message box: no icon; the text wrapped (WrapText) at half the
// screen's width.
void ShowMessageBox(const std::string& caption, const std::string& text);
// The error box: the stop icon; the text is ErrorBoxText(message).
void ShowErrorBox(const std::string& caption, const std::string& message);

// The error box's text: a '.' is added when the last byte lies above '.'.
std::string ErrorBoxText(const std::string& message);

// How wide text would be drawn, in pixels of the box's font.
using TextWidth = std::function<int(const std::string& text)>;

// Breaks the lines of text (UTF-8) between words so that none is wider than
// maxWidth; a single word wider than that is broken between characters where
// it reaches the limit, never inside one. Line feeds in text are kept.
std::string WrapText(const std::string& text, const TextWidth& width, int maxWidth);

}  // namespace vcl
