// Implements the message guard of vcl/Forms.h. The Qt application object of
// the program: every event it delivers runs under the message guard, so an
// exception that escapes an event's handling is handed to the application
// object and never crosses Qt's event loop.
#pragma once

#include <QApplication>

#include <functional>

namespace vcl {

class TObject;

class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs call under the message guard: a failure goes to the application
// object's HandleException with Sender, and the caller goes on. For the
// layer's own entries from Qt (signal handlers, paint and close events), so
// that no exception unwinds through Qt's code.
void Guarded(TObject* Sender, const std::function<void()>& call);

// Hands the exception being handled to the application object; when there is
// none, shows it in the error box. Call it inside a catch block.
void HandleCurrentException(TObject* Sender);

}  // namespace vcl
