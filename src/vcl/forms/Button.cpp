// The parts of vcl/StdCtrls.h's TButton that no toolkit touches: the click
// and the button's form-description properties and events.
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormValues.h"

namespace vcl {

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

bool TButton::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
        return true;
    }
    return TWinControl::SetProperty(name, value);
}

bool TButton::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        if (const auto* event = std::any_cast<TNotifyEvent>(&handler)) {
            OnClick = *event;
            return true;
        }
        throw EReadError("Invalid property value");
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
