// Implements vcl/StdCtrls.h: TComboBox on a COMBOBOX control with a drop-down
// list; the user's choices come back from the form as CN_COMMAND.
#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Entries the drop-down list shows before it scrolls.
constexpr int kDropDownCount = 8;

}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        ::HWND window = CreateWindowExA(
            0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
            Left(), Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window != nullptr) {
            for (const std::string& item : items_) {
                ::SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
            ::SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
        }
        return window;
    });
    TWidgetRef::SetHandler(*this, [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg != CN_COMMAND || HIWORD(wParam) != CBN_SELCHANGE) {
            return false;
        }
        UserChose(static_cast<int>(::SendMessageA(TWidgetRef::Of(*this), CB_GETCURSEL, 0, 0)));
        return true;
    });
}

void TComboBox::ApplyItems() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items_) {
            ::SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        ApplyItemIndex();
    }
}

void TComboBox::ApplyItemIndex() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
    }
}

// A combo box's window takes in its drop-down list: Height is the closed box's.
void TComboBox::BoundsChanged() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        const auto item = static_cast<int>(::SendMessageA(window, CB_GETITEMHEIGHT, 0, 0));
        SetWindowPos(window, nullptr, Left(), Top(), Width(),
                     Height() + kDropDownCount * (item > 0 ? item : Height()) + 2,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace vcl
