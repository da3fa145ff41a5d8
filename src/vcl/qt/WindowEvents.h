// Implements vcl/Windows.h: routes the Qt events of windowed controls through
// their window procedures, and plays the desktop shell's part for windows
// registered for dropped files.
#pragma once

class QWidget;

namespace vcl {

// Every event that reaches widget passes through its window's procedure first.
void WatchWindowEvents(QWidget* widget);
void UnwatchWindowEvents(QWidget* widget);

}  // namespace vcl
