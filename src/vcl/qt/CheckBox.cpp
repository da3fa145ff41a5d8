// Implements vcl/StdCtrls.h: TCheckBox on QCheckBox.
#include <QCheckBox>
#include <QSignalBlocker>

#include "vcl/StdCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    auto* box = new QCheckBox();
    box->setFocusPolicy(Qt::StrongFocus);
    // Qt emits toggled for setChecked as well as for clicks. UserChecked hears of the user's
    // changes alone only because ApplyChecked blocks the signal.
    QObject::connect(box, &QCheckBox::toggled, [this](bool checked) {
        Guarded(this, [this, checked] { UserChecked(checked); });
    });
    TWidgetRef::Attach(*this, box);
}

void TCheckBox::ApplyCaption() {
    if (auto* box = qobject_cast<QCheckBox*>(ControlWidget(*this))) {
        box->setText(QString::fromStdString(caption_));
    }
}

void TCheckBox::ApplyChecked() {
    if (auto* box = qobject_cast<QCheckBox*>(ControlWidget(*this))) {
        // checked_ is already up to date here; unblocked, setChecked would send the same change
        // back through UserChecked.
        const QSignalBlocker quiet(box);
        box->setChecked(checked_);
    }
}

}  // namespace vcl
