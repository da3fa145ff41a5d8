#include "vcl/qt/GuardedApplication.h"

#include "vcl/Forms.h"
#include "vcl/qt/MessageBoxes.h"

namespace vcl {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException(nullptr);
        return false;
    }
}

void Guarded(TObject* Sender, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        HandleCurrentException(Sender);
    }
}

void HandleCurrentException(TObject* Sender) {
    if (Application != nullptr) {
        Application->HandleException(Sender);
        return;
    }
    try {
        bool silent = false;
        const std::string message = CurrentExceptionMessage(silent);
        if (!silent) {
            ShowErrorBox("", message);
        }
    } catch (...) {
        // Nothing more can be done; the event loop must not see it.
    }
}

}  // namespace vcl
