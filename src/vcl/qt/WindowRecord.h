// The windowing half's view of a window handle: the Qt widget behind it and
// its current window procedure.
#pragma once

#include "vcl/Windows.h"

class QWidget;

namespace vcl {

// Makes the handle of widget's window. Its procedure starts as the default
// one, which hands every message back to Qt's own handling.
HWND CreateWindowHandle(QWidget* widget);
// Forgets the handle; later calls with it fail without effect.
void DestroyWindowHandle(HWND Wnd);
QWidget* WidgetOf(HWND Wnd);
HWND HandleOf(const QWidget* widget);

}  // namespace vcl
