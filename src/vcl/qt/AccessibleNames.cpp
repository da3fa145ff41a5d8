// Implements vcl/shared/AccessibleNames.h on Qt: the widget's accessible name.
// A label's buddy names it too; the explicit name also carries the hint.
#include "vcl/shared/AccessibleNames.h"

#include <QWidget>

#include "vcl/StdCtrls.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

void UpdateAccessibleName(TWinControl& control) {
    if (dynamic_cast<TButton*>(&control) != nullptr ||
        dynamic_cast<TCheckBox*>(&control) != nullptr) {
        return;
    }
    if (QWidget* widget = ControlWidget(control)) {
        widget->setAccessibleName(QString::fromStdString(AccessibleNameOf(control)));
    }
}

}  // namespace vcl
