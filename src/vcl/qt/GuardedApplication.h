// Implements the message guard of vcl/Forms.h. The Qt application object of
// the program: every event it delivers runs under the message guard, so an
// exception that escapes an event's handling is handed to the application
// object and never crosses Qt's event loop.
#pragma once

#include <QApplication>

#include "vcl/shared/Guard.h"

namespace vcl {

class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vcl
