// Implements vcl/StdCtrls.h: TComboBox on a QComboBox that cannot be edited.
#include <QComboBox>
#include <QSignalBlocker>

#include "vcl/StdCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    auto* box = new QComboBox();
    box->setEditable(false);
    box->setFocusPolicy(Qt::StrongFocus);
    // The signal reports changes of index from code as well as from the user, so both Apply
    // methods block it to keep UserChose for real choices.
    QObject::connect(box, &QComboBox::currentIndexChanged,
                     [this](int index) { Guarded(this, [this, index] { UserChose(index); }); });
    TWidgetRef::Attach(*this, box);
}

void TComboBox::ApplyItems() {
    if (auto* box = qobject_cast<QComboBox*>(ControlWidget(*this))) {
        // Refilling moves the index by itself: clear() takes it to -1 and the first addItem to 0.
        // Unblocked, each step would reach UserChose.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const std::string& item : items_) {
            box->addItem(QString::fromStdString(item));
        }
        // Qt has selected the first item by now, so the control's own index is put back; -1 leaves
        // nothing selected.
        box->setCurrentIndex(itemIndex_);
    }
}

void TComboBox::ApplyItemIndex() {
    if (auto* box = qobject_cast<QComboBox*>(ControlWidget(*this))) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(itemIndex_);
    }
}

void TComboBox::BoundsChanged() {
    TWinControl::BoundsChanged();
}

}  // namespace vcl
