// Implements vcl/Forms.h: the application object's message loop and the
// entry guard.
#include "vcl/Forms.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/FormWindow.h"

namespace vcl {

namespace {

// The show state Windows started the program with: minimised without
// activation (7, as a shortcut set to start minimised gives) and maximised
// (3) are honoured; every other state shows the window normally.
int StartupShowCommand() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return SW_SHOWNORMAL;
    }
    switch (startup.wShowWindow) {
        case SW_SHOWMINNOACTIVE:
            return SW_SHOWMINNOACTIVE;
        case SW_SHOWMAXIMIZED:
            return SW_SHOWMAXIMIZED;
        default:
            return SW_SHOWNORMAL;
    }
}

}  // namespace

void DispatchFormMessage(MSG& msg) {
    if (!IsFormKey(msg) && !IsFormNavigation(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    ShowFormWindow(*mainForm_, StartupShowCommand());
    MSG msg{};
    while (!terminated_ && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        DispatchFormMessage(msg);
    }
}

void TApplication::ProcessMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (msg.message == WM_QUIT) {
            // The loop of Run ends on it too.
            terminated_ = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchFormMessage(msg);
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

int RunApplication(int, char*[], const std::function<void()>& body) {
    try {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        RunWithApplicationObject(body);
    } catch (...) {
        // There is no box to show it in, and the exit code stays 0.
    }
    return 0;
}

}  // namespace vcl
