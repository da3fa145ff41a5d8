// Implements vcl/Forms.h's keyboard on Qt: the popup menu's shortcuts from
// anywhere in the form, the key preview, and Shift+F10 and the Menu key.
#pragma once

class QWidget;

namespace vcl {

class TForm;

// Serves the keys of the form whose window widget is.
void WatchFormKeys(TForm& form, QWidget* widget);
// Opens the form's popup menu for the keyboard, at the control with the
// focus; false when the form has none.
bool PopupFromKeyboard(TForm& form, QWidget* widget);

}  // namespace vcl
