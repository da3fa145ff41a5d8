// Implements vcl/StdCtrls.h: TLabel on a STATIC control. Screen readers name
// a control by the text just before it, and Alt with a static's underlined
// letter moves the focus to the control after it: the label is placed just
// before its focus control among the windows.
#include "vcl/StdCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    TWidgetRef::Attach(*this, [this](::HWND parent) {
        return CreateWindowExA(0, "STATIC", caption_.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                               Left(), Top(), Width(), Height(), parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    });
}

// The place among the windows holds while the tab order stays as it is; a
// later change of tab order moves the windowed controls only.
void TLabel::ApplyCaption() {
    ::HWND window = TWidgetRef::Of(*this);
    if (window == nullptr) {
        return;
    }
    SetWindowTextA(window, caption_.c_str());
    ::HWND target = focusControl_ != nullptr ? TWidgetRef::Of(*focusControl_) : nullptr;
    if (target == nullptr || GetParent(target) != GetParent(window)) {
        return;
    }
    ::HWND before = GetWindow(target, GW_HWNDPREV);
    if (before == window) {
        return;
    }
    // Null: HWND_TOP, the first place.
    SetWindowPos(window, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace vcl
