// Implements vcl/Forms.h: TForm::ShowModal on Win32. The form is owned by
// the active window, the program's other windows are disabled, and the
// program's message loop runs until the form has a result.
#include <vector>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Disables the visible, enabled top-level windows of the thread but one, and
// enables them again when it goes.
class DisabledWindows {
  public:
    explicit DisabledWindows(::HWND except) : except_(except) {
        EnumThreadWindows(GetCurrentThreadId(), &DisabledWindows::Visit,
                          reinterpret_cast<LPARAM>(this));
    }
    ~DisabledWindows() {
        for (::HWND window : windows_) {
            if (::IsWindow(window) != FALSE) {
                EnableWindow(window, TRUE);
            }
        }
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

  private:
    static BOOL CALLBACK Visit(::HWND window, LPARAM self) {
        auto* disabled = reinterpret_cast<DisabledWindows*>(self);
        if (window != disabled->except_ && IsWindowVisible(window) != FALSE &&
            IsWindowEnabled(window) != FALSE) {
            EnableWindow(window, FALSE);
            disabled->windows_.push_back(window);
        }
        return TRUE;
    }

    ::HWND except_;
    std::vector<::HWND> windows_;
};

// The rectangle a dialog of that placement is centred on: its owner, the
// main form or the screen; empty otherwise.
RECT CentreArea(const TForm& form, ::HWND owner) {
    RECT area{};
    switch (form.Position()) {
        case poOwnerFormCenter:
            if (owner != nullptr) {
                GetWindowRect(owner, &area);
                return area;
            }
            [[fallthrough]];
        case poMainFormCenter:
            if (Application != nullptr && Application->MainForm() != nullptr &&
                Application->MainForm() != &form && TWidgetRef::Of(*Application->MainForm())) {
                GetWindowRect(TWidgetRef::Of(*Application->MainForm()), &area);
                return area;
            }
            [[fallthrough]];
        case poScreenCenter:
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
            return area;
        default:
            return area;
    }
}

}  // namespace

TModalResult TForm::ShowModal() {
    ::HWND window = TWidgetRef::Realize(*this);
    if (IsWindowVisible(window) != FALSE || modal_) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    ::HWND owner = GetActiveWindow();
    if (owner == window) {
        owner = nullptr;
    }
    // Owned, the form stays above its owner and goes with it.
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    const RECT area = CentreArea(*this, owner);
    if (area.right > area.left) {
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, (area.left + area.right - (frame.right - frame.left)) / 2,
                     (area.top + area.bottom - (frame.bottom - frame.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    modalResult_ = mrNone;
    modal_ = true;
    {
        struct Finish {
            bool& modal;
            ~Finish() { modal = false; }
        } finish{modal_};
        const DisabledWindows disabled(window);
        ShowFormWindow(*this, SW_SHOW);
        MSG msg{};
        while (modalResult_ == mrNone && IsWindowVisible(window) != FALSE &&
               (Application == nullptr || !Application->Terminated())) {
            const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // WM_QUIT: it is posted again, for the program's own loop to end on.
                if (Application != nullptr) {
                    Application->Terminate();
                } else {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                }
                break;
            }
            DispatchFormMessage(msg);
        }
        // The owner is enabled again before the form hides, so that it is the
        // window that becomes active.
    }
    ShowWindow(window, SW_HIDE);
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, 0);
    if (owner != nullptr && ::IsWindow(owner) != FALSE) {
        SetActiveWindow(owner);
    }
    if (modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    return modalResult_;
}

}  // namespace vcl
