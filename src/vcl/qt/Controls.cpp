// Implements vcl/Controls.h: TControl and TWinControl on QWidget.
#include "vcl/Controls.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

#include "vcl/SysUtils.h"
#include "vcl/core/FormValues.h"
#include "vcl/qt/Colours.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), widget_(new TWidgetRef) {}

TControl::~TControl() {
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    TWidgetRef::Destroy(*this);
}

void TWidgetRef::Attach(TControl& control, QWidget* widget) {
    control.widget_->widget = widget;
    control.BoundsChanged();
}

void TWidgetRef::Destroy(TControl& control) {
    delete control.widget_->widget.data();
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = AParent;
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setParent(parent_ != nullptr ? ControlWidget(*parent_) : nullptr);
        if (parent_ != nullptr) {
            widget->show();
        }
    }
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
    }
    BoundsChanged();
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
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setGeometry(left_, top_, width_, height_);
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

void TControl::UpdateToolTip() {
    if (QWidget* widget = ControlWidget(*this)) {
        const bool shown = HintShown() && !hint_.empty();
        widget->setToolTip(shown ? QString::fromStdString(hint_) : QString());
    }
}

void TControl::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ApplyColor();
}

void TControl::ApplyColor() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr || !colorSet_) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QtColor(color_, palette));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    fontSet_ = true;
    ApplyFont();
}

void TControl::ApplyFont() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr || !fontSet_) {
        return;
    }
    QFont font = widget->font();
    if (!font_.Name.empty()) {
        font.setFamilies({QString::fromStdString(font_.Name), QApplication::font().family()});
    }
    if (font_.Height != 0) {
        font.setPixelSize(font_.Height < 0 ? -font_.Height : font_.Height);
    }
    font.setBold((font_.Style & fsBold) != 0);
    font.setItalic((font_.Style & fsItalic) != 0);
    font.setUnderline((font_.Style & fsUnderline) != 0);
    font.setStrikeOut((font_.Style & fsStrikeOut) != 0);
    widget->setFont(font);
    if ((font_.Color & clSystemColor) == 0) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QtColor(font_.Color, palette));
        palette.setColor(QPalette::ButtonText, QtColor(font_.Color, palette));
        widget->setPalette(palette);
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
    if (handle_ == nullptr) {
        QWidget* widget = ControlWidget(*this);
        if (widget == nullptr) {
            throw EInvalidOperation("Control '" + Name() + "' has no parent window");
        }
        handle_ = CreateWindowHandle(widget);
    }
    return handle_;
}

void TWinControl::DestroyHandle() {
    if (handle_ != nullptr) {
        DestroyWindowHandle(handle_);
        handle_ = nullptr;
    }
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

void TWinControl::UpdateTabOrder() {
    std::vector<TWinControl*> order;
    for (TControl* control : controls_) {
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            if (ControlWidget(*windowed) != nullptr &&
                ControlWidget(*windowed)->focusPolicy() != Qt::NoFocus) {
                order.push_back(windowed);
            }
        }
    }
    // Controls without a place of their own in the order come last, as placed.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        const unsigned ka = static_cast<unsigned>(a->tabOrder_);
        const unsigned kb = static_cast<unsigned>(b->tabOrder_);
        return ka < kb;
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(ControlWidget(*order[i - 1]), ControlWidget(*order[i]));
    }
    if (!order.empty() && ControlWidget(*this) != nullptr) {
        QWidget* first = ControlWidget(*order.front());
        if (ControlWidget(*this)->window()->focusWidget() == nullptr ||
            !ControlWidget(*this)->window()->isVisible()) {
            first->setFocus(Qt::TabFocusReason);
        }
    }
}

bool TWinControl::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "TabOrder") {
        SetTabOrder(ToInt(value));
        return true;
    }
    if (name == "TabStop") {
        if (QWidget* widget = ControlWidget(*this)) {
            widget->setFocusPolicy(ToBool(value) ? Qt::StrongFocus : Qt::NoFocus);
        }
        return true;
    }
    return TControl::SetProperty(name, value);
}

}  // namespace vcl
