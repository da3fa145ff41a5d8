// The parts of vcl/StdCtrls.h's TButton that no toolkit touches: the click
// with its modal result and the button's form-description properties and events.
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

// Turns a click into a modal result and an OnClick call, and lets a form description set up both.
// Click gives the parent form its result before it runs OnClick, so the handler finds it already
// set; mrNone leaves the form alone. SetProperty and SetEvent handle the names they know and
// return TWinControl's answer for the others.
void TButton::Click() {
    if (modalResult_ != mrNone) {
        if (TForm* form = GetParentForm(this)) {
            form->SetModalResult(modalResult_);
        }
    }
    if (OnClick) {
        OnClick(this);
    }
}

void TButton::SetDefault(bool value) {
    // ApplyDefault gets no argument, so the value has to be stored before the call.
    default_ = value;
    ApplyDefault();
}

bool TButton::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
    } else if (name == "ModalResult") {
        // A description may give a number or one of these names; a number is passed on without
        // being compared with the named results.
        SetModalResult(value.kind == TFormValue::Integer ? ToInt(value)
                                                         : ToEnum(value, {{"mrNone", mrNone},
                                                                          {"mrOk", mrOk},
                                                                          {"mrCancel", mrCancel},
                                                                          {"mrAbort", mrAbort},
                                                                          {"mrRetry", mrRetry},
                                                                          {"mrIgnore", mrIgnore},
                                                                          {"mrYes", mrYes},
                                                                          {"mrNo", mrNo}}));
    } else if (name == "Default") {
        SetDefault(ToBool(value));
    } else if (name == "Cancel") {
        SetCancel(ToBool(value));
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TButton::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        BindHandler(OnClick, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
