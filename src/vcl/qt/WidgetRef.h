// Implements vcl/Controls.h's TWidgetRef: the Qt widget behind each control.
#pragma once

#include <QPointer>
#include <QWidget>

#include "vcl/Controls.h"

namespace vcl {

// A control's widget: Qt deletes child widgets with their parent window, so
// the control only deletes what is still there.
struct TWidgetRef {
    QPointer<QWidget> widget;

    // Gives the control its widget, which it owns from now on (unless its
    // parent window goes first), and places it at the control's bounds.
    static void Attach(TControl& control, QWidget* widget);
    // Deletes the control's widget now, and with it its child widgets.
    static void Destroy(TControl& control);
    static QWidget* Of(const TControl& control) { return control.widget_->widget.data(); }
};

// The widget that shows the control; null once Qt has destroyed it with its
// parent window.
inline QWidget* ControlWidget(const TControl& control) {
    return TWidgetRef::Of(control);
}

}  // namespace vcl
