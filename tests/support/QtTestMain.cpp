// The main of the widget tests: a real Qt application on the offscreen
// platform (unless another is asked for) and the layer's application object
// titled as the program titles it. Nothing a desktop session sets for Qt
// reaches it, so that the tests give the same result from any desktop.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "TestApplication.h"
#include "TestHome.h"
#include "vcl/qt/GuardedApplication.h"

namespace {

// What a desktop session may set that changes how Qt draws or takes input:
// scaling, font resolution, theme, style, input method, the desktop's name.
constexpr const char* kDesktopSettings[] = {"QT_SCALE_FACTOR",
                                            "QT_SCREEN_SCALE_FACTORS",
                                            "QT_AUTO_SCREEN_SCALE_FACTOR",
                                            "QT_ENABLE_HIGHDPI_SCALING",
                                            "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                            "QT_FONT_DPI",
                                            "QT_QPA_PLATFORMTHEME",
                                            "QT_STYLE_OVERRIDE",
                                            "QT_IM_MODULE",
                                            "QT_IM_MODULES",
                                            "XMODIFIERS",
                                            "XDG_CURRENT_DESKTOP",
                                            "XDG_SESSION_DESKTOP",
                                            "DESKTOP_SESSION",
                                            "WAYLAND_DISPLAY"};

}  // namespace

int main(int argc, char** argv) {
    for (const char* name : kDesktopSettings) {
        ::unsetenv(name);
    }
    const TestHome home;
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    vcl::GuardedApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const TestApplication application;
    return RUN_ALL_TESTS();
}
