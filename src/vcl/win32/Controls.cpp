// Implements vcl/Controls.h: controls and windowed controls on system windows.
#include "vcl/Controls.h"

#include <algorithm>
#include <cstring>

#include "vcl/SysUtils.h"
#include "vcl/core/FormValues.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

const char* const kControlProperty = "VuxControl";
const char* const kFontProperty = "VuxFont";

::HWND ToolTipWindow() {
    static ::HWND tip = nullptr;
    if (tip == nullptr || ::IsWindow(tip) == FALSE) {
        tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    }
    return tip;
}

TTTOOLINFOA ToolFor(::HWND window) {
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    return tool;
}

}  // namespace

COLORREF ColorRefOf(TColor color) {
    if ((color & clSystemColor) != 0) {
        return GetSysColor(static_cast<int>(color & 0xFF));
    }
    return color & 0xFFFFFF;
}

::HWND ParkingWindow() {
    static ::HWND parking = nullptr;
    if (parking == nullptr || ::IsWindow(parking) == FALSE) {
        parking = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    }
    return parking;
}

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
        throw EOutOfResources("Out of system resources");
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
        if (control->widget_->window == window) {
            control->widget_->window = nullptr;
        }
    }
    RemovePropA(window, kControlProperty);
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

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = AParent;
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SetParent(window, parent_ != nullptr ? TWidgetRef::Realize(*parent_) : ParkingWindow());
    }
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
    }
    BoundsChanged();
    ApplyFont();
    UpdateToolTip();
}

void TControl::SetParentComponent(TComponent* Value) {
    if (auto* windowed = dynamic_cast<TWinControl*>(Value)) {
        SetParent(windowed);
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    left_ = ALeft;
    top_ = ATop;
    width_ = std::max(0, AWidth);
    height_ = std::max(0, AHeight);
    BoundsChanged();
}

void TControl::BoundsChanged() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        SetWindowPos(window, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetShowHint(bool value) {
    showHint_ = value;
    parentShowHint_ = false;
    UpdateToolTip();
}

void TControl::SetParentShowHint(bool value) {
    parentShowHint_ = value;
    UpdateToolTip();
}

bool TControl::HintShown() const {
    if (parentShowHint_ && parent_ != nullptr) {
        return parent_->HintShown();
    }
    return showHint_;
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
    if (HintShown() && !hint_.empty()) {
        std::string text = hint_;
        tool.lpszText = text.data();
        ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TControl::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ApplyColor();
}

void TControl::ApplyColor() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    fontSet_ = true;
    ApplyFont();
}

// A control without a font of its own takes its parent's, as the form's
// controls take the form's.
void TControl::ApplyFont() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        const TControl* source = this;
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
            std::strncpy(logFont.lfFaceName, f.Name.c_str(), LF_FACESIZE - 1);
            font = CreateFontIndirectA(&logFont);
        }
        ::SendMessageA(
            window, WM_SETFONT,
            reinterpret_cast<WPARAM>(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT)),
            TRUE);
        if (auto* old = static_cast<HFONT>(RemovePropA(window, kFontProperty))) {
            DeleteObject(old);
        }
        if (font != nullptr) {
            SetPropA(window, kFontProperty, font);
        }
    }
    if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
        for (TControl* control : windowed->controls_) {
            control->ApplyFont();
        }
    }
}

bool TControl::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Left") {
        SetBounds(ToInt(value), top_, width_, height_);
    } else if (name == "Top") {
        SetBounds(left_, ToInt(value), width_, height_);
    } else if (name == "Width") {
        SetBounds(left_, top_, ToInt(value), height_);
    } else if (name == "Height") {
        SetBounds(left_, top_, width_, ToInt(value));
    } else if (name == "Hint") {
        SetHint(ToString(value));
    } else if (name == "ShowHint") {
        SetShowHint(ToBool(value));
    } else if (name == "ParentShowHint") {
        SetParentShowHint(ToBool(value));
    } else if (name == "Color") {
        SetColor(ToColor(value));
    } else if (name.rfind("Font.", 0) == 0) {
        TFont font = font_;
        const std::string part = name.substr(5);
        if (part == "Name") {
            font.Name = ToString(value);
        } else if (part == "Height") {
            font.Height = ToInt(value);
        } else if (part == "Charset") {
            font.Charset = ToCharset(value);
        } else if (part == "Color") {
            font.Color = ToColor(value);
        } else if (part == "Style") {
            font.Style = ToFontStyle(value);
        } else {
            return false;
        }
        SetFont(font);
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    for (TControl* control : controls_) {
        control->parent_ = nullptr;
    }
    DestroyHandle();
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
    handle_ = nullptr;
}

void TWinControl::SetTabOrder(int value) {
    tabOrder_ = value;
    if (Parent() != nullptr) {
        Parent()->UpdateTabOrder();
    }
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    UpdateTabOrder();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::UpdateToolTip() {
    TControl::UpdateToolTip();
    for (TControl* control : controls_) {
        control->UpdateToolTip();
    }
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
        return static_cast<unsigned>(a->tabOrder_) < static_cast<unsigned>(b->tabOrder_);
    });
    ::HWND previous = nullptr;  // HWND_TOP
    for (TWinControl* control : order) {
        ::HWND window = TWidgetRef::Of(*control);
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

bool TWinControl::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "TabOrder") {
        SetTabOrder(ToInt(value));
        return true;
    }
    if (name == "TabStop") {
        if (::HWND window = TWidgetRef::Of(*this)) {
            const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
            SetWindowLongPtrA(window, GWL_STYLE,
                              ToBool(value) ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
        }
        return true;
    }
    return TControl::SetProperty(name, value);
}

}  // namespace vcl
