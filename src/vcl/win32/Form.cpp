// Implements vcl/Forms.h: TForm on a top-level window of its own class.
#include <string>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/Colours.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Runs a form's top-level window from creation to closing. The constructor registers the window
// class, attaches a window and sizes its frame; from then on FormProcedure finds the form behind
// the window and passes messages to HandleFormMessage under the guard, and whatever is not handled
// goes to DefWindowProcA. Closing hides the window and tells the application object; the
// destructor is what destroys it. The frame styles come from the same two functions at creation
// and in ApplyFrame, so both agree.
const char* const kFormClass = "VuxWriterForm";
const char* const kFocusProperty = "VuxLastFocus";

// Null also when the window belongs to a control that is not a form, so callers must test the
// result.
TForm* FormOf(::HWND window) {
    return dynamic_cast<TForm*>(TWidgetRef::ControlOf(window));
}

// Moves the focus back to where it was when the form was last active, or to
// the first control in tab order.
void RestoreFocus(::HWND window) {
    // The stored handle can outlive its window, and the system may reuse the value for another
    // one. It is used only if it still names a descendant of this form.
    auto* last = static_cast<::HWND>(GetPropA(window, kFocusProperty));
    if (last != nullptr && ::IsWindow(last) != FALSE && IsChild(window, last) != FALSE) {
        SetFocus(last);
        return;
    }
    if (::HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) {
        SetFocus(first);
    }
}

bool HandleFormMessage(TForm& form, ::HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                       LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            // BN_CLICKED is 0, which is also the high word of a menu command. Only a control's
            // notification has a window handle in lParam, so that test tells the two apart.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                const auto control = reinterpret_cast<::HWND>(lParam);
                if (auto* button = dynamic_cast<TButton*>(TWidgetRef::ControlOf(control))) {
                    button->Click();
                    result = 0;
                    return true;
                }
            }
            return HandleControlMessage(form, window, msg, wParam, lParam, result);
        case WM_CLOSE:
            // Reporting the message as handled keeps DefWindowProcA from destroying the window, so
            // the form can be shown again.
            form.Close();
            result = 0;
            return true;
        case WM_ERASEBKGND: {
            RECT area{};
            GetClientRect(window, &area);
            HBRUSH brush = CreateSolidBrush(ColorRefOf(form.Color()));
            FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
            DeleteObject(brush);
            // A nonzero result tells the system that the background is done, so it does not erase
            // it again.
            result = 1;
            return true;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                ::HWND focus = GetFocus();
                // A focus outside the form is stored as null, and RestoreFocus then falls back to
                // the first tab stop.
                SetPropA(window, kFocusProperty, IsChild(window, focus) != FALSE ? focus : nullptr);
            } else if (HIWORD(wParam) == 0) {
                // A nonzero high word means that the window is minimised; the focus is then left
                // alone.
                RestoreFocus(window);
            }
            // DefWindowProcA would set the focus to the form's own window, undoing RestoreFocus,
            // so the message stops here.
            result = 0;
            return true;
        default:
            return HandleControlMessage(form, window, msg, wParam, lParam, result);
    }
}

LRESULT CALLBACK FormProcedure(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The last message a window receives. Window properties must be removed before the window is
    // gone, and the binding is dropped so that the handle no longer leads to a control.
    if (msg == WM_NCDESTROY) {
        RemovePropA(window, kFocusProperty);
        TWidgetRef::Unbind(window);
        return DefWindowProcA(window, msg, wParam, lParam);
    }
    TForm* form = FormOf(window);
    LRESULT result = 0;
    bool handled = false;
    if (form != nullptr) {
        // If the handler throws, the assignment never takes place: handled stays false and the
        // message gets the system's default treatment.
        Guarded(form,
                [&] { handled = HandleFormMessage(*form, window, msg, wParam, lParam, result); });
    }
    return handled ? result : DefWindowProcA(window, msg, wParam, lParam);
}

void RegisterFormClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = FormProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        // The program's icon, where the program has one.
        windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageA(windowClass.hInstance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                       GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    if (!registered) {
        Raise(ReaderFault::OutOfResources);
    }
}

// The title bar buttons depend on the system menu: without biSystemMenu the other two icons are
// ignored, and bsNone ignores all three. For example, bsDialog with all three icons gets a
// caption, the system menu and a minimise box, but no maximise box.
DWORD FrameStyle(TFormBorderStyle border, unsigned icons) {
    // Keeps the form's background fill from painting over its child windows.
    DWORD style = WS_CLIPCHILDREN;
    switch (border) {
        case bsNone:
            return style | WS_POPUP;
        case bsSizeable:
        case bsSizeToolWin:
            style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
            break;
        default:
            style |= WS_OVERLAPPED | WS_CAPTION;
            break;
    }
    if ((icons & biSystemMenu) != 0) {
        style |= WS_SYSMENU;
        if ((icons & biMinimize) != 0) {
            style |= WS_MINIMIZEBOX;
        }
        if ((icons & biMaximize) != 0 && (border == bsSizeable || border == bsSingle)) {
            style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

DWORD FrameExStyle(TFormBorderStyle border) {
    DWORD style = WS_EX_CONTROLPARENT;
    if (border == bsDialog) {
        style |= WS_EX_DLGMODALFRAME;
    } else if (border == bsToolWindow || border == bsSizeToolWin) {
        style |= WS_EX_TOOLWINDOW;
    }
    return style;
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // The class must exist before any window of it can be created.
    RegisterFormClass();
    TWidgetRef::Attach(*this, [this](::HWND) {
        // Where the window opens is the system's choice unless designed.
        return CreateWindowExA(FrameExStyle(borderStyle_), kFormClass, caption_.c_str(),
                               FrameStyle(borderStyle_, borderIcons_), CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    });
    ApplyFrame();
}

TForm::~TForm() {
    // The application object may already be gone when a form is destroyed late.
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
    // The window (with its children) goes before the components the form
    // owns: they find it gone.
    DestroyHandle();
}

void TForm::SetCaption(const std::string& caption) {
    // Kept even without a window, since the creation callback takes the caption from here.
    caption_ = caption;
    if (::HWND window = TWidgetRef::Of(*this)) {
        SetWindowTextA(window, caption_.c_str());
    }
}

// The frame's style and the outer size that gives the designed client size.
void TForm::ApplyFrame() {
    ::HWND window = TWidgetRef::Of(*this);
    if (window == nullptr) {
        return;
    }
    const DWORD style = FrameStyle(borderStyle_, borderIcons_);
    const DWORD exStyle = FrameExStyle(borderStyle_);
    // Setting GWL_STYLE replaces the whole style, so the visible bit is carried over; without it a
    // shown form would be marked hidden.
    const auto visible = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE);
    SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(style | visible));
    SetWindowLongPtrA(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    // The rectangle grows outwards from the client area, so its left and top can turn negative and
    // the size is the difference. With a border of 8 at the sides, a client width of 400 becomes
    // -8 to 408, which is 416.
    RECT frame{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The system caches frame data, so SWP_FRAMECHANGED is needed for the new styles to take
    // effect.
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A form's Left and Top place it only when its position is the designed one;
// its size is that of the client area.
void TForm::BoundsChanged() {
    ::HWND window = TWidgetRef::Of(*this);
    if (window != nullptr && position_ == poDesigned) {
        SetWindowPos(window, nullptr, Left(), Top(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ShowFormWindow(TForm& form, int showCommand) {
    ::HWND window = TWidgetRef::Realize(form);
    // Centred before it is shown, so the window does not jump. A frame 800 wide on a screen of
    // 1920 gets its left edge at 560.
    if (form.Position() == poScreenCenter) {
        RECT frame{};
        GetWindowRect(window, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, showCommand);
    // These two commands show a window without activating it; bringing it to the foreground would
    // defeat them.
    if (showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_SHOWNOACTIVATE) {
        SetForegroundWindow(window);
    }
    // Paints now instead of waiting for the message loop to reach WM_PAINT.
    UpdateWindow(window);
}

bool IsFormNavigation(MSG& msg) {
    ::HWND top = GetAncestor(msg.hwnd, GA_ROOT);
    // IsDialogMessageA dispatches what it accepts, so after true the caller must not dispatch the
    // message again. Windows whose root is not a form are left out.
    return top != nullptr && FormOf(top) != nullptr && IsDialogMessageA(top, &msg) != FALSE;
}

void TForm::Show() {
    ShowFormWindow(*this, SW_SHOW);
}

void TForm::Close() {
    // A modal form closed without a result counts as cancelled; a result set earlier is kept.
    if (modal_ && modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    if (::HWND window = TWidgetRef::Of(*this); window != nullptr && IsWindowVisible(window)) {
        ShowWindow(window, SW_HIDE);
    }
    if (Application != nullptr) {
        Application->FormClosed(this);
    }
}

bool TForm::Visible() const {
    ::HWND window = TWidgetRef::Of(*this);
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

}  // namespace vcl
