// Implements vcl/StdCtrls.h: TLabel on QLabel, with its focus control as the
// label's buddy.
#include <QLabel>

#include "vcl/StdCtrls.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    auto* label = new QLabel();
    label->setTextFormat(Qt::PlainText);
    TWidgetRef::Attach(*this, label);
}

// A label with a buddy shows its accelerator underlined and takes Alt with
// the letter; one without shows the caption without its '&' marks.
void TLabel::ApplyCaption() {
    auto* label = qobject_cast<QLabel*>(ControlWidget(*this));
    if (label == nullptr) {
        return;
    }
    QWidget* buddy = focusControl_ != nullptr ? ControlWidget(*focusControl_) : nullptr;
    label->setBuddy(buddy);
    label->setText(
        QString::fromStdString(buddy != nullptr ? caption_ : StripAccelerators(caption_)));
    label->setAccessibleName(QString::fromStdString(StripAccelerators(caption_)));
}

}  // namespace vcl
