// The main of the widget tests: a real Qt application on the offscreen
// platform (unless another is asked for) and the layer's application object
// titled as the program titles it.
#include <gtest/gtest.h>

#include <QApplication>

#include "TestApplication.h"
#include "TestHome.h"
#include "vcl/qt/GuardedApplication.h"

int main(int argc, char** argv) {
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
