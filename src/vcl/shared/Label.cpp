// The parts of vcl/StdCtrls.h's TLabel that no toolkit touches: its caption
// as recorded, its focus control and its form-description properties.
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

// Ties a label to the control it describes and has that control's accessible name updated when the
// caption or the tie changes. A form description gives only the control's name; Loaded finds the
// component through the owner and SetFocusControl makes the tie. Destroying the label undoes it,
// and Notification clears it when the control goes first.
TLabel::~TLabel() {
    SetFocusControl(nullptr);
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    ApplyCaption();
    if (focusControl_ != nullptr) {
        UpdateAccessibleName(*focusControl_);
    }
}

void TLabel::SetFocusControl(TWinControl* value) {
    TWinControl* previous = focusControl_;
    if (previous != nullptr) {
        RemoveFreeNotification(previous);
    }
    focusControl_ = value;
    if (value != nullptr) {
        FreeNotification(value);
    }
    ApplyCaption();
    // The control left behind is updated too; setting the same control again updates it just once,
    // below.
    if (previous != nullptr && previous != value) {
        UpdateAccessibleName(*previous);
    }
    if (value != nullptr) {
        UpdateAccessibleName(*value);
    }
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focusControl_) {
        focusControl_ = nullptr;
        ApplyCaption();
    }
}

bool TLabel::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
    } else if (name == "FocusControl") {
        // Only the name is kept, since the control may not exist yet while the description is
        // being read.
        focusControlName_ = ToIdentifier(value);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

void TLabel::Loaded() {
    TControl::Loaded();
    if (focusControlName_.empty()) {
        return;
    }
    // No owner, no such component and a component that is no TWinControl all end in the error
    // below.
    auto* control = Owner() != nullptr
                        ? dynamic_cast<TWinControl*>(Owner()->FindComponent(focusControlName_))
                        : nullptr;
    if (control == nullptr) {
        throw EReadError("Error reading " + Name() + ".FocusControl: Control " + focusControlName_ +
                         " does not exist");
    }
    focusControlName_.clear();
    SetFocusControl(control);
}

}  // namespace vcl
