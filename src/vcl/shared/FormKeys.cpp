// The parts of vcl/Forms.h's TForm that no toolkit touches and that serve the
// keyboard and the popup menu: the menu's shortcuts, the dialog keys Enter and
// Escape and their buttons (vcl/shared/FormButtons.h), the key preview and the
// references a form description makes; and GetParentForm.
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/FormButtons.h"

namespace vcl {

namespace {

// Keys whose character Shift changes (= and +, - and _, ...).
bool IsPunctuationKey(WORD key) {
    // Both ranges include their ends: 0xC0 counts, 0xC1 does not.
    return (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF);
}

// Searches depth first in the order of Controls(): a control is tested itself before the controls
// on it, and these before its next sibling. The member pointer pick lets one walk serve both kinds
// of button.
TButton* FindButton(const TWinControl& parent, bool (TButton::*pick)() const) {
    for (TControl* control : parent.Controls()) {
        if (auto* button = dynamic_cast<TButton*>(control);
            button != nullptr && (button->*pick)()) {
            return button;
        }
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = FindButton(*windowed, pick)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

TButton* FindDefaultButton(const TWinControl& parent) {
    return FindButton(parent, &TButton::Default);
}

TButton* FindCancelButton(const TWinControl& parent) {
    return FindButton(parent, &TButton::Cancel);
}

TForm* GetParentForm(TControl* Control) {
    // The walk starts at Control itself, so a form is its own parent form; null gives null.
    for (TControl* control = Control; control != nullptr; control = control->Parent()) {
        if (auto* form = dynamic_cast<TForm*>(control)) {
            return form;
        }
    }
    return nullptr;
}

void TForm::SetPopupMenu(TPopupMenu* value) {
    // The old menu's notification has to go before the pointer is overwritten; the new one lets
    // Notification clear popupMenu_ when that menu is destroyed first.
    if (popupMenu_ != nullptr) {
        RemoveFreeNotification(popupMenu_);
    }
    popupMenu_ = value;
    if (value != nullptr) {
        FreeNotification(value);
    }
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu_) {
        popupMenu_ = nullptr;
    }
}

void TForm::Loaded() {
    TWinControl::Loaded();
    if (popupMenuName_.empty()) {
        return;
    }
    // The cast gives null for a missing component and for one that is no popup menu, so both end
    // in the same error.
    auto* menu = dynamic_cast<TPopupMenu*>(FindComponent(popupMenuName_));
    if (menu == nullptr) {
        throw EReadError("Error reading " + Name() + ".PopupMenu: Component " + popupMenuName_ +
                         " does not exist");
    }
    popupMenuName_.clear();
    SetPopupMenu(menu);
}

bool TForm::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnKeyDown") {
        BindHandler(OnKeyDown, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

bool TForm::IsShortCut(WORD Key, TShiftState Shift) {
    if (popupMenu_ == nullptr) {
        return false;
    }
    if (popupMenu_->IsShortCut(ShortCut(Key, Shift))) {
        return true;
    }
    // Second try without Shift, for a character typed with it: Ctrl, Shift and the VK_OEM_PLUS key
    // do not match a "Ctrl++" shortcut at first, but do once ssShift is dropped.
    return (Shift & ssShift) != 0 && IsPunctuationKey(Key) && popupMenu_ != nullptr &&
           popupMenu_->IsShortCut(ShortCut(Key, Shift & ~ssShift));
}

bool TForm::DialogKey(WORD Key, TShiftState Shift, TButton* focusedButton) {
    // Shift alone does not stop the dialog keys; Ctrl or Alt does.
    if ((Key != VK_RETURN && Key != VK_ESCAPE) || (Shift & (ssCtrl | ssAlt)) != 0) {
        return false;
    }
    TButton* defaultButton = FindDefaultButton(*this);
    TButton* cancelButton = FindCancelButton(*this);
    // A form that is not modal and has neither button leaves both keys alone, even when a button
    // has the focus.
    if (!modal_ && defaultButton == nullptr && cancelButton == nullptr) {
        return false;
    }
    if (Key == VK_RETURN) {
        // The focused button goes before the default one.
        TButton* button = focusedButton != nullptr ? focusedButton : defaultButton;
        if (button == nullptr) {
            return false;
        }
        button->Click();
        return true;
    }
    if (cancelButton != nullptr) {
        cancelButton->Click();
        return true;
    }
    // Without a cancel button, Escape still ends a modal form by way of its result.
    if (modal_) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}

}  // namespace vcl
