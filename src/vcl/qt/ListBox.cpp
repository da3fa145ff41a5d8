// Implements vcl/StdCtrls.h: TListBox on a QListWidget of one choice.
#include <QListWidget>
#include <QSignalBlocker>

#include "vcl/StdCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
    auto* list = new QListWidget();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(list, &QListWidget::currentRowChanged,
                     [this](int row) { Guarded(this, [this, row] { UserChose(row); }); });
    TWidgetRef::Attach(*this, list);
}

void TListBox::ApplyItems() {
    if (auto* list = qobject_cast<QListWidget*>(ControlWidget(*this))) {
        const QSignalBlocker quiet(list);
        // The items are renamed in place where they remain, so that the
        // list keeps its scroll and a screen reader its place.
        while (list->count() > static_cast<int>(items_.size())) {
            delete list->takeItem(list->count() - 1);
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const QString text = QString::fromStdString(items_[i]);
            if (static_cast<int>(i) < list->count()) {
                list->item(static_cast<int>(i))->setText(text);
            } else {
                list->addItem(text);
            }
        }
        list->setCurrentRow(itemIndex_);
    }
}

void TListBox::ApplyItemIndex() {
    if (auto* list = qobject_cast<QListWidget*>(ControlWidget(*this))) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(itemIndex_);
        if (itemIndex_ >= 0) {
            list->scrollToItem(list->item(itemIndex_));
        }
    }
}

}  // namespace vcl
