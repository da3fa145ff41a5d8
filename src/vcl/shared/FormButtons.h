// The buttons a form's keys press: the form a control is on, and its
// default and cancel buttons.
#pragma once

namespace vcl {

class TButton;
class TControl;
class TForm;
class TWinControl;

// The first button among the controls on parent, and those on them, that
// is the default button (Enter) or the cancel button (Escape); null for none.
TButton* FindDefaultButton(const TWinControl& parent);
TButton* FindCancelButton(const TWinControl& parent);

}  // namespace vcl
