// Implements vcl/Menus.h: TPopupMenu shown as a QMenu built afresh from the
// items each time it opens.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <map>
#include <utility>

#include "vcl/Menus.h"

namespace vcl {

namespace {

class MenuBuilder {
  public:
    // Adds the visible items under parent to menu.
    void Fill(QMenu& menu, const TMenuItem& parent) {
        std::map<int, QActionGroup*> groups;
        for (int i = 0; i < parent.Count(); ++i) {
            TMenuItem* item = parent.Items(i);
            if (!item->Visible()) {
                continue;
            }
            if (item->IsLine()) {
                menu.addSeparator();
                continue;
            }
            const QString caption = QString::fromStdString(item->Caption());
            if (item->Count() > 0) {
                QMenu* sub = menu.addMenu(caption);
                sub->setEnabled(item->Enabled());
                Fill(*sub, *item);
                continue;
            }
            QString text = caption;
            if (item->ShortCut() != scNone) {
                // Shown beside the caption; the form's own keys act on it.
                text +=
                    QLatin1Char('\t') + QString::fromStdString(ShortCutToText(item->ShortCut()));
            }
            QAction* action = menu.addAction(text);
            action->setEnabled(item->Enabled());
            if (item->Checked() || item->RadioItem() || item->AutoCheck()) {
                action->setCheckable(true);
                action->setChecked(item->Checked());
            }
            if (item->RadioItem()) {
                QActionGroup*& group = groups[item->GroupIndex()];
                if (group == nullptr) {
                    group = new QActionGroup(&menu);
                }
                group->addAction(action);
            }
            items_.emplace(action, item);
        }
    }

    TMenuItem* ItemOf(QAction* action) const {
        const auto it = items_.find(action);
        return it == items_.end() ? nullptr : it->second;
    }

  private:
    std::map<QAction*, TMenuItem*> items_;
};

}  // namespace

// The window the menu opened over takes the keyboard back once it closes.
TMenuItem* TPopupMenu::TrackMenu(int X, int Y) {
    const QPointer<QWidget> window = QApplication::activeWindow();
    QMenu menu(window);
    MenuBuilder builder;
    builder.Fill(menu, *items_);
    if (menu.isEmpty()) {
        return nullptr;
    }
    QAction* chosen = menu.exec(QPoint(X, Y));
    if (!window.isNull() && window->isVisible() && !window->isActiveWindow()) {
        window->activateWindow();
    }
    return builder.ItemOf(chosen);
}

}  // namespace vcl
