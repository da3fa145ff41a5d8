// Window procedures named by 32-bit numbers map onto the system's own:
// reading, replacing and chaining a real window's procedure.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/Forms.h"
#include "vcl/Windows.h"
#include "vcl/win32/Win32.h"

namespace {

// Messages from WM_APP upwards are left to programs, so Windows does not send this one by itself
// and an answer to it comes from the procedure under test.
constexpr vcl::UINT kProbe = WM_APP + 7;

// Replaces a window's procedure for as long as the object lives, noting each message before it
// answers or passes it on. The stub holds a pointer to this object, so the object must stay in
// place and go before the window does.
struct Subclass {
    explicit Subclass(vcl::HWND window) : window_(window) {
        // Read before the stub is installed; afterwards the same call would return the stub, and
        // chaining would go round in a circle.
        old = vcl::GetWindowLongA(window_, vcl::GWL_WNDPROC);
        stub = vcl::MakeObjectInstance([this](vcl::TMessage& m) {
            seen.push_back(m.Msg);
            // The probe is answered here and not passed on, so 42 proves that the stub ran.
            m.Result = m.Msg == kProbe
                           ? 42
                           : vcl::CallWindowProcA(old, window_, m.Msg, m.WParam, m.LParam);
        });
        vcl::SetWindowLongA(window_, vcl::GWL_WNDPROC, stub);
    }
    ~Subclass() {
        // The old procedure goes back before the stub is freed, or the window would be left with a
        // procedure that no longer exists.
        vcl::SetWindowLongA(window_, vcl::GWL_WNDPROC, old);
        vcl::FreeObjectInstance(stub);
    }
    vcl::HWND window_;
    vcl::LONG old = 0;
    vcl::LONG stub = 0;
    std::vector<vcl::UINT> seen;
};

}  // namespace

TEST(WindowProcedures, ASubclassSeesEveryMessageAndChainsToTheOldProcedure) {
    vcl::TForm form(nullptr);
    const vcl::HWND window = form.Handle();
    const ::HWND native = vcl::NativeWindow(window);
    const auto original = GetWindowLongPtrA(native, GWLP_WNDPROC);
    {
        // The inner block ends the subclass while the form still lives, so the checks after it can
        // look at the restored window.
        Subclass subclass(window);
        EXPECT_NE(subclass.old, 0);
        // The system's procedure value is the stub now: a real subclass.
        EXPECT_NE(GetWindowLongPtrA(native, GWLP_WNDPROC), original);
        EXPECT_EQ(vcl::GetWindowLongA(window, vcl::GWL_WNDPROC), subclass.stub);

        EXPECT_EQ(vcl::SendMessageA(window, kProbe, 0, 0), 42);
        SetWindowTextA(native, "changed through the old procedure");
        // The text has 33 characters and arrives in the window only if the stub passes WM_SETTEXT
        // on to the old procedure.
        EXPECT_EQ(::SendMessageA(native, WM_GETTEXTLENGTH, 0, 0), 33);
        EXPECT_NE(std::find(subclass.seen.begin(), subclass.seen.end(), WM_SETTEXT),
                  subclass.seen.end());
    }
    EXPECT_EQ(GetWindowLongPtrA(native, GWLP_WNDPROC), original);
    // With the stub gone nothing answers the probe, so the result is 0 and no longer 42.
    EXPECT_EQ(vcl::SendMessageA(window, kProbe, 0, 0), 0);
}

TEST(WindowProcedures, CallsWithADeadOrNullWindowFailWithoutEffect) {
    vcl::HWND window = nullptr;
    vcl::LONG procedure = 0;
    {
        vcl::TForm form(nullptr);
        window = form.Handle();
        // A procedure number taken from a live window, so that setting it below fails because of
        // the window and not because of the number.
        procedure = vcl::GetWindowLongA(window, vcl::GWL_WNDPROC);
    }
    EXPECT_FALSE(vcl::IsWindow(window));
    EXPECT_EQ(vcl::GetWindowLongA(window, vcl::GWL_WNDPROC), 0);
    EXPECT_EQ(vcl::SetWindowLongA(window, vcl::GWL_WNDPROC, procedure), 0);
    EXPECT_EQ(vcl::SendMessageA(nullptr, kProbe, 0, 0), 0);
    EXPECT_EQ(vcl::GetWindowLongA(nullptr, vcl::GWL_WNDPROC), 0);
    // A freed instance is no procedure any more.
    const vcl::LONG stub = vcl::MakeObjectInstance([](vcl::TMessage& m) { m.Result = 1; });
    vcl::FreeObjectInstance(stub);
    // The stub would have answered 1, so 0 shows that it was not run.
    EXPECT_EQ(vcl::CallWindowProcA(stub, nullptr, kProbe, 0, 0), 0);
}

TEST(WindowProcedures, AnAcceptingWindowIsADropTargetOfTheShell) {
    vcl::TForm form(nullptr);
    const ::HWND native = vcl::NativeWindow(form.Handle());
    vcl::DragAcceptFiles(form.Handle(), true);
    // Windows marks a window that takes dropped files with this extended style, so the real window
    // is asked and not the form.
    EXPECT_NE(GetWindowLongPtrA(native, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    vcl::DragAcceptFiles(form.Handle(), false);
    EXPECT_EQ(GetWindowLongPtrA(native, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}
