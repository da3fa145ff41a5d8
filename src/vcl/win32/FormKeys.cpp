// Implements vcl/win32/FormWindow.h's IsFormKey and vcl/win32/Input.h: the
// keys a form takes before its controls, in the order the class library
// gives them: the popup menu's shortcuts, the key preview, the keys that
// open the popup menu, and Enter and Escape of a dialog.
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/Input.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

bool IsModifierKey(WORD key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LSHIFT ||
           key == VK_RSHIFT || key == VK_LCONTROL || key == VK_RCONTROL || key == VK_LMENU ||
           key == VK_RMENU || key == VK_LWIN || key == VK_RWIN;
}

// The keys an edit box with the focus acts on itself, before any shortcut:
// typing and moving, and copying (and, unless read-only, cutting, pasting
// and undoing).
bool EditKeepsKey(const TEdit& edit, WORD key, TShiftState shift) {
    const bool ctrl = (shift & ssCtrl) != 0;
    const bool alt = (shift & ssAlt) != 0;
    if (alt) {
        return false;
    }
    if (!ctrl) {
        const bool functionKey = key >= VK_F1 && key <= VK_F1 + 23;
        return !functionKey && key != VK_ESCAPE && key != VK_RETURN && key != VK_TAB &&
               key != VK_APPS && ((shift & ssShift) == 0 || key != VK_F10);
    }
    switch (key) {
        case 'A':
        case 'C':
        case VK_INSERT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            return true;
        case 'V':
        case 'X':
        case 'Z':
        case VK_BACK:
        case VK_DELETE:
            return !edit.ReadOnly();
        default:
            return false;
    }
}

TForm* FormOfWindow(::HWND window) {
    return dynamic_cast<TForm*>(TWidgetRef::ControlOf(GetAncestor(window, GA_ROOT)));
}

// Opens the popup menu at the middle of the control with the focus.
bool PopupFromKeyboard(TForm& form, ::HWND focus) {
    if (form.PopupMenu() == nullptr) {
        return false;
    }
    RECT place{};
    GetWindowRect(focus != nullptr ? focus : TWidgetRef::Of(form), &place);
    form.PopupMenu()->Popup((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    return true;
}

bool Route(TForm& form, WORD key, TShiftState shift) {
    ::HWND focus = GetFocus();
    TControl* focused = TWidgetRef::ControlOf(focus);
    // An open drop-down list takes every key, as a window of its own would.
    if (dynamic_cast<TComboBox*>(focused) != nullptr &&
        ::SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0) != 0) {
        return false;
    }
    const auto* edit = dynamic_cast<const TEdit*>(focused);
    if ((edit == nullptr || !EditKeepsKey(*edit, key, shift)) && form.IsShortCut(key, shift)) {
        return true;
    }
    if (form.KeyPreview() && form.OnKeyDown) {
        WORD previewed = key;
        form.OnKeyDown(&form, previewed, shift);
        if (previewed == 0) {
            return true;
        }
    }
    if ((key == VK_APPS && shift == 0) || (key == VK_F10 && shift == ssShift)) {
        return PopupFromKeyboard(form, focus);
    }
    if (key != VK_RETURN && key != VK_ESCAPE) {
        return false;
    }
    // A paint box sees them first and passes on what it does not take.
    if (dynamic_cast<TPaintBox*>(focused) != nullptr) {
        return false;
    }
    return form.DialogKey(key, shift, dynamic_cast<TButton*>(focused));
}

}  // namespace

TShiftState KeyboardShiftState() {
    TShiftState shift = 0;
    if (Held(VK_SHIFT)) {
        shift |= ssShift;
    }
    if (Held(VK_CONTROL)) {
        shift |= ssCtrl;
    }
    if (Held(VK_MENU)) {
        shift |= ssAlt;
    }
    return shift;
}

TShiftState MouseShiftState(WPARAM flags) {
    const struct {
        WPARAM flag;
        TShiftStateFlag state;
    } flagStates[] = {{MK_SHIFT, ssShift},
                      {MK_CONTROL, ssCtrl},
                      {MK_LBUTTON, ssLeft},
                      {MK_RBUTTON, ssRight},
                      {MK_MBUTTON, ssMiddle}};
    TShiftState shift = Held(VK_MENU) ? TShiftState{ssAlt} : TShiftState{0};
    for (const auto& [flag, state] : flagStates) {
        if ((flags & flag) != 0) {
            shift |= state;
        }
    }
    return shift;
}

bool IsFormKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
        return false;
    }
    const auto key = static_cast<WORD>(msg.wParam);
    TForm* form = FormOfWindow(msg.hwnd);
    if (form == nullptr || IsModifierKey(key)) {
        return false;
    }
    bool taken = false;
    Guarded(form, [&] { taken = Route(*form, key, KeyboardShiftState()); });
    return taken;
}

}  // namespace vcl
