// Implements vcl/Forms.h: the application object, its message loop and the
// entry guard.
#include <memory>
#include <string>

#include "vcl/Forms.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/Guard.h"
#include "vcl/win32/MessageBoxes.h"

namespace vcl {

TApplication* Application = nullptr;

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

void Dispatch(MSG& msg) {
    if (!IsFormNavigation(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Runs body with a fresh application object; the one that was there before
// (a test's) comes back afterwards.
void RunWithApplicationObject(const std::function<void()>& body) {
    TApplication* previous = Application;
    auto application = std::make_unique<TApplication>(nullptr);
    Application = application.get();
    try {
        body();
    } catch (...) {
        HandleCurrentException(nullptr);
    }
    application.reset();
    Application = previous;
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    // The forms go first, while the application object is still whole.
    while (ComponentCount() > 0) {
        delete Components(ComponentCount() - 1);
    }
}

void TApplication::Initialize() {}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
}

void TApplication::RegisterForm(TForm* form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

void TApplication::FormClosed(TForm* form) {
    if (form == mainForm_) {
        Terminate();
    }
}

void TApplication::FormDestroyed(TForm* form) {
    if (form == mainForm_) {
        mainForm_ = nullptr;
    }
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    ShowFormWindow(*mainForm_, StartupShowCommand());
    MSG msg{};
    while (!terminated_ && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        Dispatch(msg);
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
        Dispatch(msg);
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::HandleException(TObject*) {
    try {
        bool silent = false;
        const std::string message = CurrentExceptionMessage(silent);
        if (!silent) {
            ShowErrorBox(title_, message);
        }
    } catch (...) {
        // Showing the failure failed too; the system's code must not see it.
    }
}

void TApplication::ShowException(const Exception& E) {
    ShowErrorBox(title_, E.Message());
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
