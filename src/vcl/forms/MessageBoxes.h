// The two boxes of vcl/Dialogs.h and vcl/Forms.h that tell the user
// something: each windowing half shows them its own way, modal, with one OK
// button.
#pragma once

#include <string>

namespace vcl {

// The simple message box: no icon.
void ShowMessageBox(const std::string& caption, const std::string& text);
// The error box: the stop icon; the text is ErrorBoxText(message).
void ShowErrorBox(const std::string& caption, const std::string& message);

}  // namespace vcl
