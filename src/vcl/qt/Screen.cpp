// Implements vcl/Forms.h: TScreen on Qt's primary screen.
#include <QGuiApplication>
#include <QScreen>

#include "vcl/Forms.h"

namespace vcl {

namespace {

// Without a screen the rectangle is null, so the sizes and the work area come out as 0.
QRect ScreenArea(bool available) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return available ? screen->availableGeometry() : screen->geometry();
}

}  // namespace

int TScreen::Width() const {
    return ScreenArea(false).width();
}

int TScreen::Height() const {
    return ScreenArea(false).height();
}

TRect TScreen::WorkAreaRect() const {
    const QRect area = ScreenArea(true);
    // Right and bottom are exclusive: 1920 pixels from 0 give 1920, where QRect::right() would say
    // 1919.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace vcl
