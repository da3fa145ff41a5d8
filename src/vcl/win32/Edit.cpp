// Implements vcl/StdCtrls.h: TEdit on an EDIT control; its changes come back
// from the form as CN_COMMAND.
#include <vector>

#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

// Puts a text box over a native EDIT window. The constructor gives TWidgetRef a callback that
// creates the window and a handler that turns EN_CHANGE into OnChange. The text is kept by the
// window, so reading and writing it need one: without it, Text returns an empty string and SetText
// does nothing.
TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        return CreateWindowExA(
            WS_EX_CLIENTEDGE, "EDIT", "",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0),
            Left(), Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    });
    TWidgetRef::SetHandler(*this, [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg != CN_COMMAND || HIWORD(wParam) != EN_CHANGE) {
            return false;
        }
        if (OnChange) {
            OnChange(this);
        }
        return true;
    });
}

std::string TEdit::Text() const {
    ::HWND window = TWidgetRef::Of(*this);
    if (window == nullptr) {
        return {};
    }
    // The length leaves out the terminating zero, so one byte is added: "abc" needs 4 bytes, and
    // GetWindowTextA then returns 3.
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
    const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return std::string(text.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

void TEdit::SetText(const std::string& text) {
    if (::HWND window = TWidgetRef::Of(*this)) {
        SetWindowTextA(window, text.c_str());
    }
}

void TEdit::SelectAll() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, EM_SETSEL, 0, -1);
    }
}

// Read-only text can still be selected and copied, with the mouse or the keyboard.
void TEdit::ApplyReadOnly() {
    // Without a window there is nothing to send: the creation callback reads readOnly_ itself.
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, EM_SETREADONLY, readOnly_ ? TRUE : FALSE, 0);
    }
}

}  // namespace vcl
