// The parts of vcl/StdCtrls.h's TEdit that no toolkit touches: its read-only
// state as recorded and its form-description properties and events.
#include "vcl/StdCtrls.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

void TEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    ApplyReadOnly();
}

void TEdit::UpdateToolTip() {
    TWinControl::UpdateToolTip();
    UpdateAccessibleName(*this);
}

bool TEdit::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Text") {
        SetText(ToString(value));
    } else if (name == "ReadOnly") {
        SetReadOnly(ToBool(value));
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TEdit::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnChange") {
        BindHandler(OnChange, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
