// Implements vcl/Controls.h: the keyboard focus of windowed controls on Qt.
#include <QWidget>

#include "vcl/Controls.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

void TWinControl::SetFocus() {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

bool TWinControl::Focused() const {
    const QWidget* widget = ControlWidget(*this);
    return widget != nullptr && widget->hasFocus();
}

}  // namespace vcl
