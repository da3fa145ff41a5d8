// Implements vcl/Windows.h: window procedures that see Qt's events.
#include "vcl/qt/WindowEvents.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

namespace {

// The full paths of a drag's files, or nothing when the drag carries
// anything other than local files.
std::vector<std::string> DroppedPaths(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) {
        return paths;
    }
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            return {};
        }
        paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

bool IsDragEvent(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave ||
           type == QEvent::Drop;
}

void HandleFailure() {
    if (Application != nullptr) {
        Application->HandleException(nullptr);
    }
}

// Carries a finished drag to its window as WM_DROPFILES once the drag source
// has been answered. Owns the drop: whatever the window's procedures leave
// unfinished (or a window destroyed meanwhile) is released with the event.
class DropDelivery : public QEvent {
  public:
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    DropDelivery(HWND window, HDROP drop) : QEvent(EventType()), window_(window), drop_(drop) {}
    ~DropDelivery() override { DragFinish(drop_); }

    void Deliver() const { SendMessageA(window_, WM_DROPFILES, drop_, 0); }

  private:
    HWND window_;
    HDROP drop_;
};

class EventRouter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const HWND window = HandleOf(static_cast<QWidget*>(watched));
        if (window == nullptr) {
            return false;
        }
        try {
            if (window->acceptsFiles && IsDragEvent(event->type())) {
                ServeDrag(window, event);
                return true;
            }
            return SendMessageA(window, WM_QTEVENT, 0, reinterpret_cast<LPARAM>(event)) != 0;
        } catch (...) {
            HandleFailure();
            return false;
        }
    }

    bool event(QEvent* event) override {
        if (event->type() != DropDelivery::EventType()) {
            return QObject::event(event);
        }
        try {
            static_cast<DropDelivery*>(event)->Deliver();
        } catch (...) {
            HandleFailure();
        }
        return true;
    }

  private:
    // The shell's side of a drag on a registered window: local files are
    // taken as a copy, anything else is refused.
    void ServeDrag(HWND window, QEvent* event) {
        if (event->type() == QEvent::DragLeave) {
            return;
        }
        auto* drag = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = DroppedPaths(drag->mimeData());
        if (paths.empty()) {
            drag->ignore();
            return;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        if (event->type() == QEvent::Drop) {
            QCoreApplication::postEvent(
                this, new DropDelivery(window, CreateDropHandle(std::move(paths))));
        }
    }
};

EventRouter* Router() {
    static QPointer<EventRouter> router;
    if (router.isNull()) {
        router = new EventRouter;
        // Lives as long as the application object that serves its events.
        router->setParent(QCoreApplication::instance());
    }
    return router.data();
}

}  // namespace

void WatchWindowEvents(QWidget* widget) {
    widget->installEventFilter(Router());
}

void UnwatchWindowEvents(QWidget* widget) {
    widget->removeEventFilter(Router());
}

}  // namespace vcl
