// Implements vcl/Controls.h and vcl/Forms.h on Win32: controls whose window
// is made in their parent, the messages a form passes to its controls (their
// notifications, reflected back to the control they came from) and the
// messages of its own that serve them: the default button, the popup menu
// on a right click.
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/shared/FormButtons.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

void TWidgetRef::AttachInParent(TControl& control, Maker maker) {
    control.widget_->make = std::move(maker);
    if (control.Parent() != nullptr) {
        Realize(control);
    }
}

void TWidgetRef::SetHandler(TControl& control, Handler handler) {
    control.widget_->handle = std::move(handler);
}

bool TWidgetRef::Handle(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    TControl* control = ControlOf(window);
    if (control == nullptr || !control->widget_->handle) {
        return false;
    }
    // Held while it runs: the handler may replace itself.
    const Handler handler = control->widget_->handle;
    return handler(msg, wParam, lParam, result);
}

bool HandleControlMessage(TForm& form, ::HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                          LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            result = 0;
            if (lParam != 0) {
                TWidgetRef::Handle(reinterpret_cast<::HWND>(lParam), CN_COMMAND, wParam, lParam,
                                   result);
            }
            return true;
        case WM_HSCROLL:
            result = 0;
            if (lParam != 0) {
                TWidgetRef::Handle(reinterpret_cast<::HWND>(lParam), CN_HSCROLL, wParam, lParam,
                                   result);
            }
            return true;
        case WM_NEXTDLGCTL: {
            // Alt with a label's letter asks for the control after the label:
            // the dialog manager names it, or asks for the next tab stop.
            ::HWND next = LOWORD(lParam) != 0
                              ? reinterpret_cast<::HWND>(wParam)
                              : GetNextDlgTabItem(window, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (next != nullptr) {
                SetFocus(next);
                if ((::SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                    ::SendMessageA(next, EM_SETSEL, 0, -1);
                }
            }
            result = 0;
            return true;
        }
        case DM_GETDEFID:
            // The dialog manager keeps the default button's look while the
            // focus moves.
            if (TButton* button = FindDefaultButton(form)) {
                result = MAKELRESULT(GetDlgCtrlID(TWidgetRef::Of(*button)), DC_HASDEFID);
                return true;
            }
            return false;
        case WM_CONTEXTMENU:
            // A right click that no control took; the keyboard's Shift+F10
            // and Menu key are served with the form's other keys.
            if (form.PopupMenu() == nullptr) {
                return false;
            }
            if (lParam != -1) {
                form.PopupMenu()->Popup(static_cast<short>(LOWORD(lParam)),
                                        static_cast<short>(HIWORD(lParam)));
            }
            result = 0;
            return true;
        default:
            return false;
    }
}

}  // namespace vcl
