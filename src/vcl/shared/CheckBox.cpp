// The parts of vcl/StdCtrls.h's TCheckBox that no toolkit touches: its
// caption and state as recorded, when OnClick runs and its form-description
// properties and events.
#include "vcl/StdCtrls.h"
#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

void TCheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    ApplyCaption();
}

void TCheckBox::SetChecked(bool value) {
    if (value == checked_) {
        return;
    }
    checked_ = value;
    ApplyChecked();
    if (OnClick) {
        OnClick(this);
    }
}

void TCheckBox::UserChecked(bool value) {
    if (value == checked_) {
        return;
    }
    checked_ = value;
    if (OnClick) {
        OnClick(this);
    }
}

bool TCheckBox::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
    } else if (name == "Checked") {
        SetChecked(ToBool(value));
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TCheckBox::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        BindHandler(OnClick, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
