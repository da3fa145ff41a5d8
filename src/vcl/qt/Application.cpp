// Implements vcl/Forms.h: TApplication's event loop and the entry guard on QApplication.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "vcl/Forms.h"
#include "vcl/qt/GuardedApplication.h"

namespace vcl {

namespace {

const char* const kFallbackVersion = "1.0.0.0";

QString ProgramVersion() {
    QFile file(QStringLiteral(":/version"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString version = QString::fromUtf8(file.readAll()).trimmed();
        if (!version.isEmpty()) {
            return version;
        }
    }
    return QString::fromLatin1(kFallbackVersion);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        const QString path = QStringLiteral(":/icons/vuxwriter-%1.png").arg(QLatin1String(size));
        if (QFile::exists(path)) {
            icon.addFile(path);
        }
    }
    return icon;
}

// Names, version and icon of the program as the desktop sees them. No display
// name: Qt would append it to every window title.
void DescribeProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("vuxwriter"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(ProgramVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("vuxwriter"));
    const QIcon icon = ProgramIcon();
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

// While the windowing system starts, Qt's messages are held back: when it
// cannot start (no display), Qt ends the process with a fatal message and an
// abort. The user gets one clear line instead, and the exit status 1, since
// nothing could be shown and 0 would report success.
QString startupReason;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (startupReason.isEmpty()) {
        startupReason = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vuxwriter: cannot connect to a display (%s)\n",
                     qPrintable(startupReason));
        std::fflush(stderr);
        std::_Exit(1);
    }
}

std::unique_ptr<GuardedApplication> StartWindowingSystem(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    auto qt = std::make_unique<GuardedApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return qt;
}

}  // namespace

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    mainForm_->Show();
    if (!terminated_) {
        QApplication::exec();
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

int RunApplication(int argc, char* argv[], const std::function<void()>& body) {
    // The program takes no command line: Qt sees the program's name only.
    static int qtArgc = 1;
    static char emptyName[] = "vuxwriter";
    static char* qtArgv[] = {argc > 0 && argv != nullptr ? argv[0] : emptyName, nullptr};
    try {
        std::unique_ptr<GuardedApplication> qt;
        if (QCoreApplication::instance() == nullptr) {
            qt = StartWindowingSystem(qtArgc, qtArgv);
        }
        DescribeProgram();
        QApplication::setQuitOnLastWindowClosed(false);
        RunWithApplicationObject(body);
    } catch (...) {
        // Making or tearing down the windowing system failed; there is no box
        // to show it in, and the exit code stays 0.
    }
    return 0;
}

}  // namespace vcl
