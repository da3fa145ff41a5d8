// Implements vcl/StdCtrls.h: TButton on a Win32 BUTTON control. Its click
// reaches the form's window procedure as BN_CLICKED, which calls Click.
#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Control identifiers above IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape.
WORD NextControlId() {
    static WORD next = 100;
    return next++;
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    TWidgetRef::Attach(*this, [this](::HWND parent) {
        // '&' marks the accelerator: underlined, pressed with Alt. Neither the
        // default nor the cancel button.
        return CreateWindowExA(
            0, "BUTTON", caption_.c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            Left(), Top(), Width(), Height(), parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextControlId())),
            GetModuleHandleA(nullptr), nullptr);
    });
}

// Drawn as the default button; the form presses it for Enter.
void TButton::ApplyDefault() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, BM_SETSTYLE, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (::HWND window = TWidgetRef::Of(*this)) {
        SetWindowTextA(window, caption_.c_str());
    }
}

}  // namespace vcl
