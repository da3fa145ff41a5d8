// Implements vcl/qt/FormKeys.h. Each form's window holds a FormKeys object
// with one QShortcut for each key combination its popup menu answers,
// registered again when the menu's shortcuts have changed: Qt asks the
// focused widget whether it wants a key (ShortcutOverride) just before it
// looks for a shortcut, and that is when they are brought up to date. A
// widget that takes a key for itself keeps it (Ctrl+C in an edit box).
#include "vcl/qt/FormKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/Keys.h"

namespace vcl {

namespace {

const char* const kFormKeysName = "vcl_form_keys";

class FormKeys : public QObject {
  public:
    FormKeys(TForm& form, QWidget* window) : QObject(window), form_(form), window_(window) {
        setObjectName(QString::fromLatin1(kFormKeysName));
    }

    TForm& Form() const { return form_; }

    // Registers the popup menu's keys again when they have changed.
    void Sync() {
        TPopupMenu* menu = form_.PopupMenu();
        const std::uint64_t version = menu != nullptr ? menu->ShortCutsVersion() : 0;
        if (menu == menu_ && version == version_) {
            return;
        }
        menu_ = menu;
        version_ = version;
        qDeleteAll(shortcuts_);
        shortcuts_.clear();
        if (menu == nullptr) {
            return;
        }
        std::vector<QKeyCombination> keys;
        CollectKeys(*menu->Items(), keys);
        for (const QKeyCombination& key : keys) {
            auto* shortcut = new QShortcut(QKeySequence(key), window_);
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, this, [this, key] {
                Guarded(&form_, [this, key] {
                    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
                    form_.IsShortCut(VirtualKeyOf(key.key(), modifiers), ShiftStateOf(modifiers));
                });
            });
            shortcuts_.push_back(shortcut);
        }
    }

  private:
    static void CollectKeys(const TMenuItem& parent, std::vector<QKeyCombination>& keys) {
        for (int i = 0; i < parent.Count(); ++i) {
            const TMenuItem& item = *parent.Items(i);
            if (!item.Visible()) {
                continue;
            }
            std::vector<TShortCut> shortCuts = item.SecondaryShortCuts();
            shortCuts.insert(shortCuts.begin(), item.ShortCut());
            for (const TShortCut shortCut : shortCuts) {
                if (shortCut == scNone) {
                    continue;
                }
                WORD code = 0;
                TShiftState shift = 0;
                ShortCutToKey(shortCut, code, shift);
                for (const QKeyCombination& key : QtKeysOf(code, shift)) {
                    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                        keys.push_back(key);
                    }
                }
            }
            CollectKeys(item, keys);
        }
    }

    TForm& form_;
    QWidget* window_;
    TPopupMenu* menu_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<QShortcut*> shortcuts_;
};

// The form keys of a form's window; null for any other window.
FormKeys* KeysOf(const QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    return dynamic_cast<FormKeys*>(window->findChild<QObject*>(QString::fromLatin1(kFormKeysName),
                                                               Qt::FindDirectChildrenOnly));
}

bool IsMenuKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Sees the key events of every window before its widgets do.
class KeyRouter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
            return false;
        }
        // Key presses are seen at the widgets they reach; the question before
        // a shortcut goes to the window itself when no widget has the focus.
        QWidget* widget = type == QEvent::KeyPress ? WidgetOnly(watched) : WidgetOf(watched);
        if (widget == nullptr) {
            return false;
        }
        FormKeys* keys = KeysOf(widget->window());
        if (keys == nullptr) {
            return false;
        }
        if (type == QEvent::ShortcutOverride) {
            keys->Sync();
            return false;
        }
        // A key press travels up to the window when no widget takes it; it
        // is seen here the first time only, at the widget with the focus.
        QWidget* focus = widget->window()->focusWidget();
        if (widget != (focus != nullptr ? focus : widget->window())) {
            return false;
        }
        bool taken = false;
        Guarded(&keys->Form(),
                [&] { taken = Route(keys->Form(), widget, *static_cast<QKeyEvent*>(event)); });
        return taken;
    }

  private:
    static QWidget* WidgetOnly(QObject* watched) {
        return watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    }

    // The widget an event is for, or the widget of the window it is for.
    static QWidget* WidgetOf(QObject* watched) {
        if (watched->isWidgetType()) {
            return static_cast<QWidget*>(watched);
        }
        if (watched->isWindowType()) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == watched) {
                    return top;
                }
            }
        }
        return nullptr;
    }

    static bool Route(TForm& form, QWidget* widget, const QKeyEvent& event) {
        if (form.KeyPreview() && form.OnKeyDown) {
            WORD key = VirtualKeyOf(event.key(), event.modifiers());
            if (key != 0) {
                form.OnKeyDown(&form, key, ShiftStateOf(event.modifiers()));
                if (key == 0) {
                    return true;
                }
            }
        }
        return IsMenuKey(event) && PopupFromKeyboard(form, widget);
    }
};

void WatchApplicationKeys() {
    static QPointer<KeyRouter> router;
    if (router.isNull()) {
        router = new KeyRouter;
        // Lives as long as the application object whose events it sees.
        router->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
    }
}

}  // namespace

void WatchFormKeys(TForm& form, QWidget* widget) {
    WatchApplicationKeys();
    new FormKeys(form, widget);
}

bool PopupFromKeyboard(TForm& form, QWidget* widget) {
    TPopupMenu* menu = form.PopupMenu();
    if (menu == nullptr) {
        return false;
    }
    QWidget* focus = widget->window()->focusWidget();
    QWidget* at = focus != nullptr ? focus : widget->window();
    const QPoint place = at->mapToGlobal(at->rect().center());
    menu->Popup(place.x(), place.y());
    return true;
}

}  // namespace vcl
