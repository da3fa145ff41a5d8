// Implements vcl/StdCtrls.h: TCheckBox on a BUTTON control of the
// automatic check box style; its clicks come back from the form as CN_COMMAND.
#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

// Ties a check box's caption and state to a system control that may not exist yet. The maker
// builds the window from caption_ and checked_, so values set before then are kept. After that the
// Apply methods push changes to the window, and the handler reports clicks through UserChecked.
TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        ::HWND window = CreateWindowExA(
            0, "BUTTON", caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
            Left(), Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window != nullptr) {
            ::SendMessageA(window, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        return window;
    });
    TWidgetRef::SetHandler(*this, [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg != CN_COMMAND || HIWORD(wParam) != BN_CLICKED) {
            return false;
        }
        // The automatic style has already flipped the mark when BN_CLICKED arrives, so this reads
        // the state after the click.
        UserChecked(::SendMessageA(TWidgetRef::Of(*this), BM_GETCHECK, 0, 0) == BST_CHECKED);
        return true;
    });
}

void TCheckBox::ApplyCaption() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        SetWindowTextA(window, caption_.c_str());
    }
}

void TCheckBox::ApplyChecked() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

}  // namespace vcl
