// The main of the Win32 windowing and application tests: the common
// controls, and the layer's application object titled as the program titles it.
#include <gtest/gtest.h>

#include "TestApplication.h"
#include "vcl/win32/Win32.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const TestApplication application;
    return RUN_ALL_TESTS();
}
