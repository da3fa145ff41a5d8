// Implements vcl/StdCtrls.h: TButton on QPushButton.
#include <QKeyEvent>
#include <QPushButton>

#include "vcl/StdCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// A push button that Enter presses while it has the focus, as Space does.
// Qt leaves Enter to a dialog's default button; a window has none.
class PushButton : public QPushButton {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat()) {
                click();
            }
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    auto* button = new PushButton();
    // Neither the default nor the cancel button: Enter presses only the
    // focused button, and Escape none.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, [this] { Guarded(this, [this] { Click(); }); });
    TWidgetRef::Attach(*this, button);
}

// Drawn as the default button; the form presses it for Enter.
void TButton::ApplyDefault() {
    if (auto* button = qobject_cast<QPushButton*>(ControlWidget(*this))) {
        button->setDefault(default_);
    }
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    // '&' marks the accelerator the same way in Qt: underlined, pressed with Alt.
    if (auto* button = qobject_cast<QPushButton*>(ControlWidget(*this))) {
        button->setText(QString::fromStdString(caption_));
    }
}

}  // namespace vcl
