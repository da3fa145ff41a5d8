// Keys, clicks and modal forms driven as a person drives them, through Qt's
// own entries for the windowing system's input (shortcuts and context menus
// included), for the windowing tests.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "../support/ModalBoxes.h"
#include "vcl/Forms.h"
#include "vcl/qt/WidgetRef.h"

// Exported by QtGui for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autorepeat, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace input {

// Presses and releases a key in the active window (or in the open menu).
inline void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString()) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    if (target == nullptr || target->windowHandle() == nullptr) {
        return;
    }
    QPointer<QWindow> window = target->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    if (!window.isNull()) {
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
    }
    QApplication::processEvents();
}

// Types a letter: the key with its text.
inline void Type(char letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const int key = letter >= 'a' && letter <= 'z' ? Qt::Key_A + (letter - 'a') : letter;
    Key(key, modifiers, QString(QLatin1Char(letter)));
}

enum class Mouse { Press, Move, Release, DoubleClick };

// A mouse event at point of widget, with buttons held after it.
inline void MouseAt(QWidget* widget, QPoint point, Mouse what, Qt::MouseButton button,
                    Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press starts a new click; the events of one click, and a double
    // click's second press, follow each other at once.
    static int time = 0;
    QWidget* window = widget->window();
    const QPointF local = widget->mapTo(window, QPointF(point));
    const QPointF global = widget->mapToGlobal(QPointF(point));
    const QEvent::Type type = what == Mouse::Press     ? QEvent::MouseButtonPress
                              : what == Mouse::Release ? QEvent::MouseButtonRelease
                              : what == Mouse::Move    ? QEvent::MouseMove
                                                       : QEvent::MouseButtonDblClick;
    time += what == Mouse::Press ? 1000 : 1;
    if (what == Mouse::DoubleClick) {
        // The windowing system reports the second press; Qt makes it a double click.
        qt_handleMouseEvent(window->windowHandle(), local, global, held, button,
                            QEvent::MouseButtonPress, modifiers, time);
    } else {
        qt_handleMouseEvent(window->windowHandle(), local, global, held, button, type, modifiers,
                            time);
    }
    QApplication::processEvents();
}

inline void Click(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    MouseAt(widget, point, Mouse::Press, button, button);
    MouseAt(widget, point, Mouse::Release, button, Qt::NoButton);
}

// Runs call, and once a popup menu is open, action with it (which should
// close it); fails the test when no menu opens.
inline void WithPopupMenu(const std::function<void()>& call,
                          const std::function<void(QMenu&)>& action) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); })) {
            opened = true;
            action(*qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    call();
    EXPECT_TRUE(opened) << "no popup menu opened";
    // The window the menu opened over takes the keyboard again.
    WaitUntil([] {
        return QApplication::activePopupWidget() == nullptr &&
               QApplication::activeWindow() != nullptr;
    });
}

// Shows form modally; once it is the active window, action drives it. (Qt's
// offscreen platform activates a window only the first time it is shown.)
inline vcl::TModalResult RunModal(vcl::TForm& form, const std::function<void()>& action) {
    QTimer::singleShot(0, [&] {
        QWidget* widget = vcl::ControlWidget(form);
        if (WaitUntil(
                [&] { return QApplication::activeWindow() == widget && widget->focusWidget(); })) {
            action();
        } else {
            ADD_FAILURE() << "the modal form did not become active";
            widget->close();
        }
    });
    return form.ShowModal();
}

}  // namespace input
