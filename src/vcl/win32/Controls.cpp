// Implements vcl/Controls.h: controls and windowed controls on system windows.
#include "vcl/Controls.h"

#include <algorithm>
#include <cstring>

#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

// Binds each control to a system window and carries its settings over. Realize runs the stored
// maker, parents first, records the control as a property of the new window and then applies
// bounds, colour, font and tooltip. That property leads from a window back to its control, while
// the control's TWidgetRef leads the other way; Unbind undoes both. A setting changed while there
// is no window waits in the control's fields until Realize applies it.
const char* const kControlProperty = "VuxControl";
const char* const kFontProperty = "VuxFont";

::HWND ToolTipWindow() {
    static ::HWND tip = nullptr;
    // Made on first use, and made again if the window has been destroyed since.
    if (tip == nullptr || ::IsWindow(tip) == FALSE) {
        tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    }
    return tip;
}

// The window serves as the tool's identifier, so a structure built afresh finds the tool added
// earlier. TTF_SUBCLASS lets the tooltip follow the mouse messages of that window by itself.
TTTOOLINFOA ToolFor(::HWND window) {
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    return tool;
}

}  // namespace

::HWND ParkingWindow() {
    static ::HWND parking = nullptr;
    // A popup that is not shown; it serves as parent for windows whose control has no parent yet.
    if (parking == nullptr || ::IsWindow(parking) == FALSE) {
        parking = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    }
    return parking;
}

// Makes the window at once, under the parking window if need be, where AttachInParent waits for a
// parent.
void TWidgetRef::Attach(TControl& control, Maker maker) {
    control.widget_->make = std::move(maker);
    Realize(control);
}

::HWND TWidgetRef::Realize(TControl& control) {
    TWidgetRef& ref = *control.widget_;
    if (ref.window != nullptr || !ref.make) {
        return ref.window;
    }
    ::HWND parent = control.parent_ != nullptr ? Realize(*control.parent_) : nullptr;
    ::HWND window = ref.make(parent != nullptr ? parent : ParkingWindow());
    if (window == nullptr) {
        Raise(ReaderFault::OutOfResources);
    }
    SetPropA(window, kControlProperty, &control);
    ref.window = window;
    control.BoundsChanged();
    control.ApplyColor();
    control.ApplyFont();
    control.UpdateToolTip();
    return window;
}

void TWidgetRef::Destroy(TControl& control) {
    if (::HWND window = control.widget_->window) {
        DestroyWindow(window);
        control.widget_->window = nullptr;
    }
}

TControl* TWidgetRef::ControlOf(::HWND window) {
    return window == nullptr ? nullptr : static_cast<TControl*>(GetPropA(window, kControlProperty));
}

void TWidgetRef::Unbind(::HWND window) {
    if (TControl* control = ControlOf(window)) {
        // A control may already have a newer window; only the link to this one is cleared.
        if (control->widget_->window == window) {
            control->widget_->window = nullptr;
        }
    }
    RemovePropA(window, kControlProperty);
    // The window's property owns the font made by ApplyFont, so the font is deleted along with it.
    if (auto* font = static_cast<HFONT>(RemovePropA(window, kFontProperty))) {
        DeleteObject(font);
    }
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), widget_(new TWidgetRef) {}

TControl::~TControl() {
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    TWidgetRef::Destroy(*this);
}

// A control without a font of its own takes its new parent's.
void TControl::ReparentWidget() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SetParent(window, parent_ != nullptr ? TWidgetRef::Realize(*parent_) : ParkingWindow());
    } else if (parent_ != nullptr) {
        // A control whose window waits for its parent's (see AttachInParent).
        TWidgetRef::Realize(*this);
    }
    ApplyFont();
}

void TControl::BoundsChanged() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        // Leaving the z-order alone keeps the tab order that UpdateTabOrder has set.
        SetWindowPos(window, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// One tooltip window serves every control; each control with a hint to show
// is a tool of it, found by its window.
void TControl::UpdateToolTip() {
    ::HWND window = TWidgetRef::Of(*this);
    if (window == nullptr) {
        return;
    }
    const ::HWND tip = ToolTipWindow();
    TTTOOLINFOA tool = ToolFor(window);
    ::SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // The tool was removed just before, so a changed hint replaces the old one, and an empty or
    // hidden hint leaves no tool.
    if (HintShown() && !hint_.empty()) {
        std::string text = hint_;
        tool.lpszText = text.data();
        ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TControl::ApplyColor() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

// A control without a font of its own takes its parent's, as the form's
// controls take the form's.
void TControl::ApplyFont() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        const TControl* source = this;
        // Climbs to the nearest control with a font of its own. If even the topmost has none, font
        // stays null and the stock GUI font is used.
        while (!source->fontSet_ && source->parent_ != nullptr) {
            source = source->parent_;
        }
        HFONT font = nullptr;
        if (source->fontSet_) {
            const TFont& f = source->font_;
            LOGFONTA logFont{};
            logFont.lfHeight = f.Height;
            logFont.lfWeight = (f.Style & fsBold) != 0 ? FW_BOLD : FW_NORMAL;
            logFont.lfItalic = (f.Style & fsItalic) != 0 ? TRUE : FALSE;
            logFont.lfUnderline = (f.Style & fsUnderline) != 0 ? TRUE : FALSE;
            logFont.lfStrikeOut = (f.Style & fsStrikeOut) != 0 ? TRUE : FALSE;
            logFont.lfCharSet = static_cast<BYTE>(f.Charset);
            // Copies at most 31 characters into the 32 of lfFaceName; the last stays zero from the
            // initializer and closes a longer name.
            std::strncpy(logFont.lfFaceName, f.Name.c_str(), LF_FACESIZE - 1);
            font = CreateFontIndirectA(&logFont);
        }
        ::SendMessageA(
            window, WM_SETFONT,
            reinterpret_cast<WPARAM>(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT)),
            TRUE);
        // The old font goes only after WM_SETFONT has replaced it, as the window would otherwise
        // draw with a deleted font. The stock font is not recorded in the property and so is not
        // deleted.
        if (auto* old = static_cast<HFONT>(RemovePropA(window, kFontProperty))) {
            DeleteObject(old);
        }
        if (font != nullptr) {
            SetPropA(window, kFontProperty, font);
        }
    }
    if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
        // Runs even when this control has no window, since children may inherit through it.
        for (TControl* control : windowed->controls_) {
            control->ApplyFont();
        }
    }
}

HWND TWinControl::Handle() {
    handle_ = LibraryWindow(TWidgetRef::Realize(*this));
    if (handle_ == nullptr) {
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    return handle_;
}

void TWinControl::DestroyHandle() {
    TWidgetRef::Destroy(*this);
    // The maker is kept, so the next call of Handle makes a new window.
    handle_ = nullptr;
}

// The dialog manager moves the focus through child windows in their
// z-order: it is set to the tab order.
void TWinControl::UpdateTabOrder() {
    std::vector<TWinControl*> order;
    for (TControl* control : controls_) {
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            if (TWidgetRef::Of(*windowed) != nullptr) {
                order.push_back(windowed);
            }
        }
    }
    // Controls without a place of their own in the order come last, as placed.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        // As unsigned, -1 becomes the largest value and sorts last: orders 2, -1, 0 come out as 0,
        // 2, -1. The stable sort keeps equal ones as placed.
        return static_cast<unsigned>(a->tabOrder_) < static_cast<unsigned>(b->tabOrder_);
    });
    ::HWND previous = nullptr;  // HWND_TOP
    for (TWinControl* control : order) {
        ::HWND window = TWidgetRef::Of(*control);
        // Each window goes directly behind the one before it, the first to the top.
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

void TWinControl::ApplyTabStop(bool value) {
    if (::HWND window = TWidgetRef::Of(*this)) {
        const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
        // Changes one bit of the style just read, so the others stay as they are.
        SetWindowLongPtrA(window, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

}  // namespace vcl
