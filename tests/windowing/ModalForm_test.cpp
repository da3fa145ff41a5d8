// Modal forms: ShowModal serves events until a button, a key or closing
// the window gives a result; Enter is the default button and Escape the
// cancel button wherever the focus is, unless it is on a button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

#include "ControlsForm.h"
#include "Input.h"
#include "TestForm.h"
#include "TestPaths.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// Runs a form modally and checks what ends it, what it keeps from other windows and where it
// stands. The fixture builds the form but leaves it hidden, because ShowModal refuses a form that
// is already shown. Most tests go through input::RunModal, which queues an action, blocks in
// ShowModal and returns the modal result. The action has to end the form itself, by a key, a
// click, closing or a result, or ShowModal goes on waiting.
class ModalForm : public ::testing::Test {
  protected:
    void SetUp() override { form = NewForm(); }

    // Static and separate from SetUp, so that a test can also make a new form for each of its
    // rows.
    static std::unique_ptr<TControlsForm> NewForm() {
        return std::make_unique<TControlsForm>(Application,
                                               VUX_SOURCE_DIR "/tests/windowing/ControlsForm.dfm");
    }

    void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(ModalForm, AnswersWithTheResultOfWhatEndedIt) {
    // The actions get the form as an argument because the fixture's form is replaced for each row.
    const struct {
        const char* what;
        std::function<void(TControlsForm&)> action;
        TModalResult result;
    } cases[] = {
        {"Enter in the edit box", [](TControlsForm&) { input::Key(Qt::Key_Return); }, mrOk},
        {"Enter on the keypad",
         [](TControlsForm&) { input::Key(Qt::Key_Enter, Qt::KeypadModifier); }, mrOk},
        {"Escape", [](TControlsForm&) { input::Key(Qt::Key_Escape); }, mrCancel},
        {"Enter on the cancel button",
         [](TControlsForm& f) {
             f.CancelBtn->SetFocus();
             // The wait matters: if Enter came before the focus, it would go to the default button
             // and give mrOk instead of mrCancel.
             WaitUntil([&] { return f.CancelBtn->Focused(); });
             input::Key(Qt::Key_Return);
         },
         mrCancel},
        {"a click on OK",
         [](TControlsForm& f) {
             input::Click(ControlWidget(*f.OkBtn), {5, 5});
         },
         mrOk},
        {"closing the window", [](TControlsForm& f) { ControlWidget(f)->close(); }, mrCancel},
        {"a result set by code", [](TControlsForm& f) { f.SetModalResult(mrRetry); }, mrRetry},
    };
    for (const auto& c : cases) {
        // A form can be run only once here, as the offscreen platform activates a window only on
        // its first showing.
        form = NewForm();
        const TModalResult result = input::RunModal(*form, [&] { c.action(*form); });
        EXPECT_EQ(result, c.result) << c.what;
        // The result stays readable on the form after ShowModal has returned it.
        EXPECT_EQ(form->ModalResult(), c.result) << c.what;
        EXPECT_FALSE(form->Visible()) << c.what;
    }
}

TEST_F(ModalForm, KeepsTheWindowBelowFromInputAndGivesItBackAfterwards) {
    TestFormFiles files;
    TTestForm main(Application, files.Path());
    main.Show();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(main); }));
    bool blocked = false;
    const TModalResult result = input::RunModal(*form, [&] {
        blocked = QApplication::activeModalWidget() == ControlWidget(*form);
        // A click on the window below does nothing.
        input::Click(ControlWidget(*main.FirstBtn), {5, 5});
        input::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(main.clicks, 0);
    // Activation may come back with a later event, so it is waited for.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(main); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModalForm, TheKeyPreviewTakesArrowKeysBeforeTheControls) {
    // The keys that the form's own handler takes for itself.
    form->formTakes = {VK_LEFT, VK_RIGHT};
    const TModalResult result = input::RunModal(*form, [&] {
        Focus(form->LevelBar);
        input::Key(Qt::Key_Right);
        input::Key(Qt::Key_Left);
        input::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    // A step right and a step left would also end at 128, so it is the log that shows the form got
    // both keys first, 39 for right and then 37 for left.
    EXPECT_EQ(form->LevelBar->Position(), 128);
    EXPECT_EQ(form->log, (std::vector<std::string>{"FormKey 39", "FormKey 37"}));
}

TEST_F(ModalForm, StandsInTheMiddleOfTheWorkAreaWithoutAMainForm) {
    const TRect area = Screen->WorkAreaRect();
    EXPECT_GT(area.Width(), 0);
    EXPECT_LE(area.Right, Screen->Width());
    EXPECT_LE(area.Bottom, Screen->Height());
    QPoint centre;
    input::RunModal(*form, [&] {
        // Read while the form is up, before Escape closes it.
        centre = ControlWidget(*form)->geometry().center();
        input::Key(Qt::Key_Escape);
    });
    // Whole-number rounding can cost a pixel: a form 300 wide in an area from 0 to 800 covers 250
    // to 549, whose centre is 399, not 400.
    EXPECT_NEAR(centre.x(), (area.Left + area.Right) / 2, 1);
    EXPECT_NEAR(centre.y(), (area.Top + area.Bottom) / 2, 1);
}

TEST_F(ModalForm, AShownFormCannotBecomeModal) {
    form->Show();
    // The exception comes at once, so no action is needed to end the form.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST(FormSize, CodeCanResizeAFixedForm) {
    TestFormFiles files;
    TTestForm main(Application, files.Path());
    main.Show();
    main.SetClientSize(320, 140);
    QWidget* widget = ControlWidget(main);
    EXPECT_TRUE(WaitUntil([&] { return widget->size() == QSize(320, 140); }));
    // A fixed size in Qt is an equal minimum and maximum, and a widget cannot be resized past
    // them, so both limits have to move with the new size.
    EXPECT_EQ(widget->minimumSize(), QSize(320, 140));
    EXPECT_EQ(widget->maximumSize(), QSize(320, 140));
}

}  // namespace
