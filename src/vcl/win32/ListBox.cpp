// Implements vcl/StdCtrls.h: TListBox on a LISTBOX control of one choice;
// the user's choices come back from the form as CN_COMMAND.
#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Replaces the whole list with drawing off, so the control isn't repainted for each string; an
// itemIndex of -1 leaves nothing selected.
void FillList(::HWND window, const std::vector<std::string>& items, int itemIndex) {
    ::SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(window, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        ::SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    ::SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(itemIndex), 0);
    ::SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again doesn't repaint what changed meanwhile.
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
    // Items set while there is no window stay in the fields alone; filling here brings them into
    // the new one.
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        ::HWND window = CreateWindowExA(
            WS_EX_CLIENTEDGE, "LISTBOX", "",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
            Left(), Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window != nullptr) {
            FillList(window, items_, itemIndex_);
        }
        return window;
    });
    TWidgetRef::SetHandler(*this, [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        // The high word of wParam holds the notification code.
        if (msg != CN_COMMAND || HIWORD(wParam) != LBN_SELCHANGE) {
            return false;
        }
        UserChose(static_cast<int>(::SendMessageA(TWidgetRef::Of(*this), LB_GETCURSEL, 0, 0)));
        return true;
    });
}

void TListBox::ApplyItems() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        // Read before the refill, which empties the list and scrolls to the selection; set again
        // afterwards, so a list scrolled to item 40 stays there if still long enough.
        const auto top = ::SendMessageA(window, LB_GETTOPINDEX, 0, 0);
        FillList(window, items_, itemIndex_);
        ::SendMessageA(window, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so this doesn't come back through UserChose.
void TListBox::ApplyItemIndex() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
    }
}

}  // namespace vcl
