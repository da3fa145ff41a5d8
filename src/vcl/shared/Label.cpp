// The parts of vcl/StdCtrls.h's TLabel, TCheckBox, TComboBox and TEdit that
// no toolkit touches: their state as recorded, when their events run, the
// label's focus control and their form-description properties.
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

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

void TComboBox::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    itemIndex_ = -1;
    ApplyItems();
}

void TComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    ApplyItems();
}

void TComboBox::SetItemIndex(int value) {
    if (value < -1 || value >= static_cast<int>(items_.size())) {
        throw EInvalidOperation(Format("List index out of bounds (%d)", value));
    }
    itemIndex_ = value;
    ApplyItemIndex();
}

std::string TComboBox::Text() const {
    return itemIndex_ < 0 ? std::string() : items_[static_cast<std::size_t>(itemIndex_)];
}

void TComboBox::UserChose(int index) {
    if (index == itemIndex_ || index < -1 || index >= static_cast<int>(items_.size())) {
        return;
    }
    itemIndex_ = index;
    if (OnChange) {
        OnChange(this);
    }
}

void TComboBox::UpdateToolTip() {
    TWinControl::UpdateToolTip();
    UpdateAccessibleName(*this);
}

bool TComboBox::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Items.Strings") {
        SetItems(ToStrings(value));
    } else if (name == "ItemIndex") {
        SetItemIndex(ToInt(value));
    } else if (name == "Style") {
        // Only the drop-down list, whose text is one of its items, is offered.
        ToEnum(value, {{"csDropDownList", 0}});
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TComboBox::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnChange") {
        BindHandler(OnChange, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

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
