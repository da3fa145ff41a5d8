// The parts of vcl/StdCtrls.h's TListBox that no toolkit touches: its items
// and choice as recorded, when OnClick runs and its form-description
// properties and events.
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

// Records a list's items and chosen index and passes changes made by the program on through
// ApplyItems and ApplyItemIndex. The setters keep the index at -1 or at an existing item:
// SetItemIndex throws for others, while UserChose ignores them. Of these methods only UserChose
// runs OnClick.
void TListBox::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    // With index 4 and three new items the choice moves to 2; with no items it becomes -1.
    if (itemIndex_ >= static_cast<int>(items_.size())) {
        itemIndex_ = static_cast<int>(items_.size()) - 1;
    }
    ApplyItems();
}

void TListBox::SetItemIndex(int value) {
    if (value < -1 || value >= static_cast<int>(items_.size())) {
        throw EInvalidOperation(Format("List index out of bounds (%d)", value));
    }
    itemIndex_ = value;
    ApplyItemIndex();
}

void TListBox::UserChose(int index) {
    // A report of the index already recorded runs no OnClick.
    if (index == itemIndex_ || index < -1 || index >= static_cast<int>(items_.size())) {
        return;
    }
    itemIndex_ = index;
    if (OnClick) {
        OnClick(this);
    }
}

void TListBox::UpdateToolTip() {
    TWinControl::UpdateToolTip();
    UpdateAccessibleName(*this);
}

bool TListBox::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Items.Strings") {
        SetItems(ToStrings(value));
    } else if (name == "ItemIndex") {
        // The items have to be set first: on an empty list any index but -1 throws.
        SetItemIndex(ToInt(value));
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TListBox::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        BindHandler(OnClick, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
