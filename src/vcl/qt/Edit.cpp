// Implements vcl/StdCtrls.h: TEdit on QLineEdit.
#include <QLineEdit>

#include "vcl/StdCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// Null when the control has no widget or one of another kind; each caller tests for it.
QLineEdit* LineEditOf(const TEdit& edit) {
    return qobject_cast<QLineEdit*>(ControlWidget(edit));
}

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
    auto* edit = new QLineEdit();
    edit->setFocusPolicy(Qt::StrongFocus);
    // Unlike the check box and the combo box, nothing blocks this signal: OnChange runs for
    // SetText as well as for typing. Setting the text already shown emits nothing, so a handler
    // that does so does not loop.
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
        Guarded(this, [this] {
            if (OnChange) {
                OnChange(this);
            }
        });
    });
    TWidgetRef::Attach(*this, edit);
}

std::string TEdit::Text() const {
    const QLineEdit* edit = LineEditOf(*this);
    // The text is read from the widget at each call, so without a widget the result is empty.
    return edit != nullptr ? edit->text().toStdString() : std::string();
}

void TEdit::SetText(const std::string& text) {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->setText(QString::fromStdString(text));
    }
}

void TEdit::SelectAll() {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->selectAll();
    }
}

// Read-only text can still be selected and copied, with the mouse or the keyboard.
void TEdit::ApplyReadOnly() {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->setReadOnly(readOnly_);
    }
}

}  // namespace vcl
