// Implements vcl/Windows.h's window handles: the Qt widget behind a handle,
// its current window procedure and whether it accepts dropped files.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "vcl/Windows.h"

namespace vcl {

struct TWindowRecord {
    QPointer<QWidget> widget;
    LONG procedure = 0;
    bool alive = true;
    bool acceptsFiles = false;
    QMetaObject::Connection widgetDestroyed;
};

// A Qt event reached the window: LParam holds the QEvent*. A nonzero result
// means the event has been handled and Qt does not see it; the window's
// original procedure answers 0, so Qt goes on as usual.
constexpr UINT WM_QTEVENT = 0x8000;

// Makes the handle of widget's window. Its procedure starts as the default
// one, which hands every message back to Qt's own handling; every event that
// reaches the widget passes through the window's current procedure from now on.
HWND CreateWindowHandle(QWidget* widget);
// Forgets the handle; later calls with it fail without effect. Destroying the
// widget does the same.
void DestroyWindowHandle(HWND Wnd);
QWidget* WidgetOf(HWND Wnd);
HWND HandleOf(const QWidget* widget);
// The live record of a handle, or null.
TWindowRecord* FindWindowRecord(HWND Wnd);

// A drop of files (full paths, 8-bit text in the file system's encoding)
// that DragQueryFileA answers until DragFinish releases it.
HDROP CreateDropHandle(std::vector<std::string> paths);
bool IsDropHandle(HDROP Drop);

}  // namespace vcl
