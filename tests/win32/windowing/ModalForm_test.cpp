// Modal forms on Win32: ShowModal serves the program's messages until a
// button, a key or closing the window gives a result; the other windows take
// no input meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../../windowing/ControlsForm.h"
#include "Input.h"

using namespace vcl;

namespace {

// Gives each caller a form of its own that is not yet shown, which ShowModal requires. The tests
// hand it to input::RunModal with an action that runs while the form is modal; the action must end
// the form, and RunModal returns the result. State that holds only during that time is copied to
// locals inside the action and checked afterwards.
std::unique_ptr<TControlsForm> NewForm() {
    return std::make_unique<TControlsForm>(Application, "ControlsForm.dfm");
}

TEST(ModalForm, AnswersWithTheResultOfWhatEndedIt) {
    const struct {
        const char* what;
        std::function<void(TControlsForm&)> action;
        TModalResult result;
    } cases[] = {
        {"Enter in the edit box", [](TControlsForm&) { input::Key(VK_RETURN); }, mrOk},
        {"Escape", [](TControlsForm&) { input::Key(VK_ESCAPE); }, mrCancel},
        {"Enter on the cancel button",
         [](TControlsForm& f) {
             f.CancelBtn->SetFocus();
             input::Key(VK_RETURN);
         },
         mrCancel},
        {"a click on OK",
         [](TControlsForm& f) {
             ::HWND ok = TWidgetRef::Of(*f.OkBtn);
             // A click is a press and a release on the same button; the key state of the release
             // is 0 because the button is already up by then.
             input::Mouse(ok, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
             input::Mouse(ok, WM_LBUTTONUP, {5, 5}, 0);
         },
         mrOk},
        {"closing the window",
         [](TControlsForm& f) { PostMessageA(TWidgetRef::Of(f), WM_CLOSE, 0, 0); }, mrCancel},
        {"a result set by code", [](TControlsForm& f) { f.SetModalResult(mrRetry); }, mrRetry},
    };
    // One form serves every case: it can be shown modally again and again.
    const std::unique_ptr<TControlsForm> form = NewForm();
    for (const auto& c : cases) {
        // Each case expects its own result, so nothing of the previous run may carry over to the
        // next.
        const TModalResult result = input::RunModal(*form, [&] { c.action(*form); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_FALSE(form->Visible()) << c.what;
    }
}

TEST(ModalForm, KeepsTheWindowBelowFromInputAndGivesItBackAfterwards) {
    TForm main(Application);
    main.SetClientSize(200, 100);
    main.Show();
    // The main form has to be active first, so that it is the window the modal form is put above
    // and gives the activation back to.
    ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(main); }));
    const std::unique_ptr<TControlsForm> form = NewForm();
    bool blocked = false;
    ::HWND owner = nullptr;
    const TModalResult result = input::RunModal(*form, [&] {
        // The window below is disabled only while the modal form runs, so this has to be read here
        // and not after RunModal.
        blocked = IsWindowEnabled(TWidgetRef::Of(main)) == FALSE;
        // Windows keeps an owned window above its owner, so the modal form cannot get lost behind
        // the main one.
        owner = GetWindow(TWidgetRef::Of(*form), GW_OWNER);
        input::Key(VK_ESCAPE);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(owner, TWidgetRef::Of(main));
    EXPECT_TRUE(IsWindowEnabled(TWidgetRef::Of(main)));
    EXPECT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(main); }));
}

TEST(ModalForm, TheKeyPreviewTakesArrowKeysBeforeTheControls) {
    const std::unique_ptr<TControlsForm> form = NewForm();
    // The form takes just these two keys; Escape is not among them and still ends the form.
    form->formTakes = {VK_LEFT, VK_RIGHT};
    const TModalResult result = input::RunModal(*form, [&] {
        form->LevelBar->SetFocus();
        input::Key(VK_RIGHT);
        input::Key(VK_LEFT);
        input::Key(VK_ESCAPE);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(form->LevelBar->Position(), 128);
    // VK_RIGHT is 39 and VK_LEFT is 37. A right and a left step could cancel out in the position,
    // so the log is what shows that the form got both keys.
    EXPECT_EQ(form->log, (std::vector<std::string>{"FormKey 39", "FormKey 37"}));
}

TEST(ModalForm, StandsInTheMiddleOfTheWorkAreaWithoutAMainForm) {
    const TRect area = Screen->WorkAreaRect();
    EXPECT_GT(area.Width(), 0);
    EXPECT_LE(area.Right, Screen->Width());
    EXPECT_LE(area.Bottom, Screen->Height());
    const std::unique_ptr<TControlsForm> form = NewForm();
    RECT frame{};
    input::RunModal(*form, [&] {
        // The frame is measured while the form is on the screen, as RunModal returns with it
        // hidden.
        GetWindowRect(TWidgetRef::Of(*form), &frame);
        input::Key(VK_ESCAPE);
    });
    // One pixel is allowed for halving odd sizes: a frame 301 wide in an area of 1000 would run
    // from 349 to 650, with its middle at 499 and not 500.
    EXPECT_NEAR((frame.left + frame.right) / 2, (area.Left + area.Right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (area.Top + area.Bottom) / 2, 1);
}

TEST(ModalForm, AShownFormCannotBecomeModal) {
    const std::unique_ptr<TControlsForm> form = NewForm();
    form->Show();
    // The call has to fail at once; nothing here would end a modal loop if one began.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST(FormSize, CodeCanResizeAFixedForm) {
    const std::unique_ptr<TControlsForm> form = NewForm();
    form->Show();
    form->SetClientSize(480, 300);
    RECT client{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height inside
    // the frame.
    GetClientRect(TWidgetRef::Of(*form), &client);
    EXPECT_EQ(client.right, 480);
    EXPECT_EQ(client.bottom, 300);
}

}  // namespace
