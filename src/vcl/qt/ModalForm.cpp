// Implements vcl/Forms.h: TForm::ShowModal on Qt, an application-modal
// window over the active one, with events served until it has a result.
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// Where a dialog of that placement is centred: on its owner, the main form
// or the screen; nowhere in particular (null rectangle) otherwise.
QRect CentreArea(const TForm& form, QWidget* owner) {
    switch (form.Position()) {
        case poOwnerFormCenter:
            if (owner != nullptr) {
                return owner->frameGeometry();
            }
            [[fallthrough]];
        case poMainFormCenter:
            if (Application != nullptr && Application->MainForm() != nullptr &&
                Application->MainForm() != &form && ControlWidget(*Application->MainForm())) {
                return ControlWidget(*Application->MainForm())->frameGeometry();
            }
            [[fallthrough]];
        case poScreenCenter:
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                return screen->availableGeometry();
            }
            return {};
        default:
            return {};
    }
}

}  // namespace

TModalResult TForm::ShowModal() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr || widget->isVisible() || modal_) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    QPointer<QWidget> owner = QApplication::activeWindow();
    modalResult_ = mrNone;
    modal_ = true;
    struct Finish {
        TForm& form;
        QWidget* widget;
        QPointer<QWidget>& owner;
        ~Finish() {
            form.modal_ = false;
            widget->hide();
            widget->setWindowModality(Qt::NonModal);
            if (!owner.isNull() && owner->isVisible()) {
                owner->activateWindow();
            }
        }
    } finish{*this, widget, owner};

    widget->setWindowModality(Qt::ApplicationModal);
    if (!owner.isNull()) {
        // Kept above its owner by the window manager.
        widget->winId();
        owner->winId();
        widget->windowHandle()->setTransientParent(owner->windowHandle());
    }
    const QRect area = CentreArea(*this, owner.data());
    if (!area.isNull()) {
        widget->move(area.center() - QPoint(widget->width() / 2, widget->height() / 2));
    }
    Show();
    while (modalResult_ == mrNone && widget->isVisible() &&
           (Application == nullptr || !Application->Terminated())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    return modalResult_;
}

}  // namespace vcl
