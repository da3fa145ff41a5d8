// The main of the Win32 windowing and application tests: the common
// controls, and the layer's application object titled as the program titles it.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/Forms.h"
#include "vcl/win32/Win32.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    auto application = std::make_unique<vcl::TApplication>(nullptr);
    vcl::Application = application.get();
    vcl::Application->SetTitle("VUX Writer");

    const int result = RUN_ALL_TESTS();

    // Forms left by the tests go while the application object is still there.
    application.reset();
    vcl::Application = nullptr;
    return result;
}
