// The parts of vcl/StdCtrls.h's TComboBox that no toolkit touches: its items
// and choice as recorded, when OnChange runs and its form-description
// properties and events.
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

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

}  // namespace vcl
