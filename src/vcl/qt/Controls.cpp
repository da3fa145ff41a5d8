// Implements vcl/Controls.h: TControl and TWinControl on QWidget.
#include "vcl/Controls.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

#include "vcl/SysUtils.h"
#include "vcl/qt/Colours.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

// The holder starts without a widget. A derived constructor supplies one through Attach, and until
// then the methods below that need a widget skip their work.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), widget_(new TWidgetRef) {}

TControl::~TControl() {
    // The control leaves its parent while its widget still exists; the widget goes last.
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    TWidgetRef::Destroy(*this);
}

void TWidgetRef::Attach(TControl& control, QWidget* widget) {
    control.widget_->widget = widget;
    // Bounds given before there was a widget had no effect on screen, so they are applied as soon
    // as one is attached.
    control.BoundsChanged();
}

void TWidgetRef::Destroy(TControl& control) {
    // Deleting null does nothing, so a control that never got a widget passes through. Qt deletes
    // the widget's child widgets along with it.
    delete control.widget_->widget.data();
}

void TControl::ReparentWidget() {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setParent(parent_ != nullptr ? ControlWidget(*parent_) : nullptr);
        // Qt hides a widget when its parent is set, so it has to be shown again. Without a parent
        // it stays hidden; shown, it would become a window of its own.
        if (parent_ != nullptr) {
            widget->show();
        }
    }
}

void TControl::BoundsChanged() {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setGeometry(left_, top_, width_, height_);
    }
}

void TControl::UpdateToolTip() {
    if (QWidget* widget = ControlWidget(*this)) {
        const bool shown = HintShown() && !hint_.empty();
        widget->setToolTip(shown ? QString::fromStdString(hint_) : QString());
    }
}

void TControl::ApplyColor() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr || !colorSet_) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QtColor(color_, palette));
    widget->setPalette(palette);
    // Qt does not paint a plain child widget's Window colour unless this is on, so the palette
    // alone would change nothing visible.
    widget->setAutoFillBackground(true);
}

void TControl::ApplyFont() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr || !fontSet_) {
        return;
    }
    QFont font = widget->font();
    if (!font_.Name.empty()) {
        // The application's family comes second, as the fallback when the named font is not
        // installed.
        font.setFamilies({QString::fromStdString(font_.Name), QApplication::font().family()});
    }
    if (font_.Height != 0) {
        // Either sign gives a size in pixels: -13 and 13 both become 13. Zero keeps the widget's
        // present size, as setPixelSize needs a value above zero.
        font.setPixelSize(font_.Height < 0 ? -font_.Height : font_.Height);
    }
    font.setBold((font_.Style & fsBold) != 0);
    font.setItalic((font_.Style & fsItalic) != 0);
    font.setUnderline((font_.Style & fsUnderline) != 0);
    font.setStrikeOut((font_.Style & fsStrikeOut) != 0);
    widget->setFont(font);
    // A system colour leaves the palette's text colours alone. Any other is set for both roles,
    // since buttons draw their text with ButtonText.
    if ((font_.Color & clSystemColor) == 0) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QtColor(font_.Color, palette));
        palette.setColor(QPalette::ButtonText, QtColor(font_.Color, palette));
        widget->setPalette(palette);
    }
}

HWND TWinControl::Handle() {
    // The handle is made on first use and then kept, so repeated calls return the same one until
    // DestroyHandle.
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
        // Cleared so that a later Handle() makes a new handle instead of returning the destroyed
        // one.
        handle_ = nullptr;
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
        // As unsigned, -1 becomes the largest value and sorts last: orders 2, -1, 0 come out as 0,
        // 2, -1.
        const unsigned ka = static_cast<unsigned>(a->tabOrder_);
        const unsigned kb = static_cast<unsigned>(b->tabOrder_);
        return ka < kb;
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Each call places one widget after another, so the pairs must run from front to back for
        // the links to form one chain.
        QWidget::setTabOrder(ControlWidget(*order[i - 1]), ControlWidget(*order[i]));
    }
    if (!order.empty() && ControlWidget(*this) != nullptr) {
        QWidget* first = ControlWidget(*order.front());
        // In a visible window that already has a focus widget, the focus stays put, so rebuilding
        // the order does not pull it away from the user.
        if (ControlWidget(*this)->window()->focusWidget() == nullptr ||
            !ControlWidget(*this)->window()->isVisible()) {
            first->setFocus(Qt::TabFocusReason);
        }
    }
}

void TWinControl::ApplyTabStop(bool value) {
    if (QWidget* widget = ControlWidget(*this)) {
        // NoFocus refuses mouse clicks as well as Tab, and the next UpdateTabOrder leaves the
        // control out of the chain.
        widget->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    }
}

}  // namespace vcl
