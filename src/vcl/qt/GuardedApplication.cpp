// Implements the message guard of vcl/Forms.h on QApplication::notify.
#include "vcl/qt/GuardedApplication.h"

#include <QSettings>

namespace vcl {

namespace {

// The program keeps nothing between runs, but Qt's file dialog keeps its
// history, sidebar and view in the toolkit's settings file, read when a
// dialog opens and written when it closes. Those settings are pointed below
// /dev/null, where no folder can ever exist: nothing is read there and
// nothing can be written, whoever runs the program.
void KeepNoToolkitSettings() {
    const QString nowhere = QStringLiteral("/dev/null/vuxwriter-keeps-no-settings");
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
        QSettings::setPath(QSettings::IniFormat, scope, nowhere);
    }
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    KeepNoToolkitSettings();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException(nullptr);
        return false;
    }
}

}  // namespace vcl
