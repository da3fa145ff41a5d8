// Helpers for tests of window procedures and dropped files: Qt drags and
// drops of local files sent to a widget, and a bounded wait that serves
// events while it polls.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace droptest {

// Local files as a desktop file manager offers them: a list of file:// URLs.
inline QMimeData* FileMime(const std::vector<std::string>& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    mime->setUrls(urls);
    return mime;
}

// Sends a drag entering the widget's middle; answers whether it was accepted.
inline bool SendDragEnter(QWidget* widget, const QMimeData& mime) {
    QDragEnterEvent enter(widget->rect().center(), Qt::CopyAction | Qt::MoveAction, &mime,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    return enter.isAccepted();
}

struct DropOutcome {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Sends the drop itself. Qt hands a drop only to the widget that accepted
// the drag's entry, so a drag enters first.
inline DropOutcome SendDrop(QWidget* widget, const QMimeData& mime) {
    QDropEvent drop(QPointF(widget->rect().center()), Qt::CopyAction | Qt::MoveAction, &mime,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

// A whole drag of the files onto the widget: it enters, then drops.
inline DropOutcome DropFiles(QWidget* widget, const std::vector<std::string>& paths) {
    const std::unique_ptr<QMimeData> mime(FileMime(paths));
    SendDragEnter(widget, *mime);
    return SendDrop(widget, *mime);
}

// Serves events until done() holds or five seconds have passed.
template <class Condition>
bool ServeUntil(Condition done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace droptest
