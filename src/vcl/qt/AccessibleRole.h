// Implements accessibility for vcl/Controls.h: the role a screen reader
// announces for a control's widget.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace vcl {

// Describes widget to screen readers with the role given. Qt describes a
// widget by the first Qt class it finds in the widget's class chain; the
// layer's own widgets are plain QWidgets to it, and those it calls fillers,
// a top-level window too. Call it as the widget is made, before anything
// asks for its description; Qt deletes the description with the widget.
inline void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    QAccessible::registerAccessibleInterface(new QAccessibleWidget(widget, role));
}

}  // namespace vcl
