// Implements vcl/Forms.h: TForm on a top-level QWidget.
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/qt/AccessibleRole.h"
#include "vcl/qt/FormKeys.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/Keys.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// The form's window. Closing it tells the application, which ends the
// program when it is the main form.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm* form) : form_(form) {
        // A window to screen readers, named by its title.
        SetAccessibleRole(this, QAccessible::Window);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        Guarded(form_, [this] { form_->Close(); });
    }

    // A right click that no control took opens the popup menu. The keyboard's
    // requests (the Menu key) are served with Shift+F10 as keys.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (form_->PopupMenu() == nullptr) {
            event->ignore();
            return;
        }
        event->accept();
        if (event->reason() == QContextMenuEvent::Mouse) {
            const QPoint place = event->globalPos();
            Guarded(form_, [this, place] { form_->PopupMenu()->Popup(place.x(), place.y()); });
        }
    }

    // Keys no control took: Enter and Escape as a dialog takes them.
    void keyPressEvent(QKeyEvent* event) override {
        bool taken = false;
        Guarded(form_, [&] {
            taken = form_->DialogKey(VirtualKeyOf(event->key(), event->modifiers()),
                                     ShiftStateOf(event->modifiers()), nullptr);
        });
        if (!taken) {
            QWidget::keyPressEvent(event);
        }
    }

  private:
    TForm* form_;
};

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    auto* widget = new FormWidget(this);
    TWidgetRef::Attach(*this, widget);
    WatchFormKeys(*this, widget);
    ApplyFrame();
}

TForm::~TForm() {
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
    // The window goes before the components the form owns: they find it gone.
    for (TControl* control : Controls()) {
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            windowed->DestroyHandle();
        }
    }
    DestroyHandle();
    TWidgetRef::Destroy(*this);
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (QWidget* widget = ControlWidget(*this)) {
        widget->setWindowTitle(QString::fromStdString(caption_));
    }
}

// The window's frame: which buttons the title bar offers and whether the
// user can resize it. The form's widget is its client area.
void TForm::ApplyFrame() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr) {
        return;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderStyle_ == bsNone) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else if ((borderIcons_ & biSystemMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((borderIcons_ & biMinimize) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((borderIcons_ & biMaximize) != 0 && borderStyle_ == bsSizeable) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    const bool visible = widget->isVisible();
    if (widget->windowFlags() != flags) {
        widget->setWindowFlags(flags);
    }
    const QSize size(clientWidth_, clientHeight_);
    if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget->resize(size);
    } else {
        widget->setFixedSize(size);
    }
    if (visible && !widget->isVisible()) {
        widget->show();
    }
}

// A form's Left and Top place it only when its position is the designed one;
// Width and Height are those of the client area here.
void TForm::BoundsChanged() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr) {
        return;
    }
    if (position_ == poDesigned) {
        widget->move(Left(), Top());
    }
}

void TForm::Show() {
    QWidget* widget = ControlWidget(*this);
    if (widget == nullptr) {
        return;
    }
    if (position_ == poDesigned) {
        widget->move(Left(), Top());
    }
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void TForm::Close() {
    if (modal_ && modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    if (QWidget* widget = ControlWidget(*this); widget != nullptr && widget->isVisible()) {
        // Hiding from here does not come back through the close event.
        widget->hide();
    }
    if (Application != nullptr) {
        Application->FormClosed(this);
    }
}

bool TForm::Visible() const {
    return ControlWidget(*this) != nullptr && ControlWidget(*this)->isVisible();
}

}  // namespace vcl
