// Implements vcl/ComCtrls.h: TTrackBar on the common controls' trackbar; its
// moves come back from the form as CN_HSCROLL.
#include "vcl/ComCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

// Keeps a system trackbar in step with this object's range, position, tick and step fields. The
// maker copies them into each window it creates, so one made anew starts with the same settings,
// and ApplySettings sends them to a live one. Moves travel back through the handler, which passes
// the window's position to UserMoved.
TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        ::HWND window = CreateWindowExA(
            0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS,
            Left(), Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window != nullptr) {
            ::SendMessageA(window, TBM_SETRANGEMIN, FALSE, min_);
            ::SendMessageA(window, TBM_SETRANGEMAX, FALSE, max_);
            ::SendMessageA(window, TBM_SETPOS, TRUE, position_);
            ::SendMessageA(window, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
            ::SendMessageA(window, TBM_SETPAGESIZE, 0, pageSize_);
            ::SendMessageA(window, TBM_SETLINESIZE, 0, lineSize_);
        }
        return window;
    });
    TWidgetRef::SetHandler(*this, [this](UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg != CN_HSCROLL) {
            return false;
        }
        // The position is asked of the window because WM_HSCROLL carries it only for thumb moves,
        // not for keys.
        UserMoved(static_cast<int>(::SendMessageA(TWidgetRef::Of(*this), TBM_GETPOS, 0, 0)));
        return true;
    });
}

void TTrackBar::ApplySettings() {
    // Without a window nothing is lost, since the maker reads the same fields later.
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SendMessageA(window, TBM_SETRANGEMIN, FALSE, min_);
        ::SendMessageA(window, TBM_SETRANGEMAX, FALSE, max_);
        ::SendMessageA(window, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
        ::SendMessageA(window, TBM_SETPAGESIZE, 0, pageSize_);
        ::SendMessageA(window, TBM_SETLINESIZE, 0, lineSize_);
        ::SendMessageA(window, TBM_SETPOS, TRUE, position_);
    }
}

}  // namespace vcl
