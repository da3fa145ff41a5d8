// The window and its controls as the form description lays them down.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "../support/ModalBoxes.h"
#include "TestForm.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/qt/WindowRecord.h"

// Qt's own entry for key presses as the windowing system delivers them
// (shortcuts included); exported by QtGui for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autorepeat = false,
                                    ushort count = 1);

using namespace vcl;

namespace {

// Each test gets its own form, built but not yet shown. Tests that send keys call
// ShowAndWaitForFocus first.
class Window : public ::testing::Test {
  protected:
    void SetUp() override { form = std::make_unique<TTestForm>(Application, files.Path()); }

    QWidget* Main() { return ControlWidget(*form); }
    // Gives null when the control's widget is not a push button; the tests dereference the result
    // unchecked.
    QPushButton* Button(TButton* button) {
        return qobject_cast<QPushButton*>(ControlWidget(*button));
    }

    // Focus arrives only as window events are served, hence the wait. A failed ASSERT leaves this
    // helper only, and the calling test goes on.
    void ShowAndWaitForFocus() {
        form->Show();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    }

    // A key as the windowing system delivers it, shortcuts included.
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A widget has no window handle until its native window exists, so the form must have been
        // shown before a key is sent.
        QWindow* window = Main()->windowHandle();
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
        // Serves the events the keys left queued, so the test can look at the result right after
        // the call.
        Application->ProcessMessages();
    }

    TestFormFiles files;
    // Declared after files, so the form is destroyed first, while its files object still exists.
    std::unique_ptr<TTestForm> form;
};

TEST_F(Window, HasItsCaptionAFixedClientAreaAndNoMaximiseBox) {
    EXPECT_EQ(Main()->windowTitle(), "VUX Writer");
    EXPECT_EQ(Main()->size(), QSize(160, 94));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(Main()->minimumSize(), QSize(160, 94));
    EXPECT_EQ(Main()->maximumSize(), QSize(160, 94));
    const Qt::WindowFlags flags = Main()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(Window, PlacesTheControlsAndPaintsTheButtonFaceColour) {
    EXPECT_EQ(ControlWidget(*form->Image)->geometry(), QRect(32, 8, 96, 48));
    EXPECT_EQ(ControlWidget(*form->FirstBtn)->geometry(), QRect(8, 64, 65, 25));
    EXPECT_EQ(ControlWidget(*form->SecondBtn)->geometry(), QRect(88, 64, 65, 25));
    EXPECT_TRUE(Main()->autoFillBackground());
    EXPECT_EQ(Main()->palette().color(QPalette::Window), Main()->palette().color(QPalette::Button));
}

TEST_F(Window, ButtonsInheritTheFontAndReadTheirCaptionsWithAccelerators) {
    EXPECT_EQ(Main()->font().pixelSize(), 11);
    EXPECT_EQ(Button(form->FirstBtn)->font().pixelSize(), 11);
    EXPECT_EQ(Button(form->FirstBtn)->text(), "&Load...");
    EXPECT_EQ(Button(form->SecondBtn)->text(), "&Save...");
    for (TButton* button : {form->FirstBtn, form->SecondBtn}) {
        // With both flags off, Qt does not pick a button to answer Enter by itself; the key goes
        // by focus alone, as the Enter test below relies on.
        EXPECT_FALSE(Button(button)->isDefault());
        EXPECT_FALSE(Button(button)->autoDefault());
    }
}

TEST_F(Window, OnlyTheImageShowsATooltip) {
    EXPECT_EQ(ControlWidget(*form->Image)->toolTip(), "96x48 pixels, 1-bit");
    EXPECT_TRUE(Main()->toolTip().isEmpty());
    EXPECT_TRUE(ControlWidget(*form->FirstBtn)->toolTip().isEmpty());
    EXPECT_TRUE(ControlWidget(*form->SecondBtn)->toolTip().isEmpty());

    // The hint shows only while ShowHint is in effect.
    form->Image->SetShowHint(false);
    EXPECT_TRUE(ControlWidget(*form->Image)->toolTip().isEmpty());
    // The image now follows the form, whose own ShowHint is still off, so the tooltip stays empty
    // until the form's setting changes and is passed down.
    form->Image->SetParentShowHint(true);
    EXPECT_TRUE(ControlWidget(*form->Image)->toolTip().isEmpty());
    form->SetShowHint(true);
    EXPECT_EQ(ControlWidget(*form->Image)->toolTip(), "96x48 pixels, 1-bit");
}

TEST_F(Window, FocusStartsOnTheFirstButtonAndTabMovesBetweenTheButtons) {
    EXPECT_EQ(ControlWidget(*form->Image)->focusPolicy(), Qt::NoFocus);
    ShowAndWaitForFocus();
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(*form->FirstBtn));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(*form->SecondBtn));
    // Only the two buttons take part in the tab order, so the second Tab wraps round to the first.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(*form->FirstBtn));
}

TEST_F(Window, AltAndTheUnderlinedLetterPressesTheButton) {
    ShowAndWaitForFocus();
    // A mnemonic press shows the button going down and up before it clicks.
    PressKey(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return form->clicks == 1; }));
    bool secondClicked = false;
    // The handler refers to a local variable, so nothing may click this button after the test body
    // returns.
    form->SecondBtn->OnClick = [&](TObject*) { secondClicked = true; };
    PressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return secondClicked; }));
    EXPECT_EQ(form->clicks, 1);
}

TEST_F(Window, EnterPressesTheFocusedButtonAndEscapeNone) {
    ShowAndWaitForFocus();
    bool secondClicked = false;
    form->SecondBtn->OnClick = [&](TObject*) { secondClicked = true; };
    PressKey(Qt::Key_Return);
    // Checked without waiting: unlike a mnemonic, Enter has to click before PressKey returns.
    EXPECT_EQ(form->clicks, 1);
    // Qt marks the keypad's Enter with KeypadModifier, which must not count as a held modifier the
    // way Control does below.
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->clicks, 2);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(secondClicked);
    EXPECT_EQ(form->clicks, 2);

    // Escape, and Enter with a modifier, press nothing.
    secondClicked = false;
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(secondClicked);
    EXPECT_EQ(form->clicks, 2);
    // Escape must not close the window either.
    EXPECT_TRUE(form->Visible());
}

TEST_F(Window, ScreenReadersSeeAWindowNamedByItsTitleAndANamedImage) {
    // Qt keeps ownership of the interfaces it returns, so the test does not delete them.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Main());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "VUX Writer");
    QAccessibleInterface* image =
        QAccessible::queryAccessibleInterface(ControlWidget(*form->Image));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->role(), QAccessible::Graphic);
    EXPECT_EQ(image->text(QAccessible::Name), "Screen image");
    EXPECT_EQ(image->text(QAccessible::Description), "96 by 48 pixels, one bit");
    // Comparing pointers works because Qt caches one interface for each object.
    EXPECT_EQ(image->parent(), window);
}

TEST_F(Window, AFailingClickHandlerShowsTheErrorBoxAndTheWindowGoesOn) {
    // The exception leaves the click handler while Qt is delivering the click, so it has to be
    // caught and shown before it reaches Qt's own code.
    form->onFirstClick = [] { throw EInvalidGraphic("Unknown picture file extension (.gif)"); };
    ModalAnswerer answer;
    // One answer for each expected box, since each of the two clicks fails.
    answer.Press("OK").Press("OK");
    answer.Run([&] {
        Button(form->FirstBtn)->click();
        Button(form->FirstBtn)->click();
    });
    ASSERT_EQ(answer.Boxes().size(), 2u);
    EXPECT_EQ(answer.Boxes()[0].text, "Unknown picture file extension (.gif)");
    EXPECT_EQ(form->clicks, 2);
}

// A component that looks at its owner's window when it is destroyed.
class WindowWitness : public TComponent {
  public:
    // Takes the handle now, because the owner is already being torn down when the destructor runs.
    // The owner frees the witness, so the flag must outlive the form.
    WindowWitness(TForm* owner, bool& windowAlive)
        : TComponent(owner), handle_(owner->Handle()), windowAlive_(windowAlive) {}
    ~WindowWitness() override { windowAlive_ = IsWindow(handle_); }

  private:
    HWND handle_;
    bool& windowAlive_;
};

TEST_F(Window, TheWindowIsGoneBeforeTheComponentsItOwns) {
    // Starts as true, so the test also fails if the witness is never destroyed.
    bool windowAlive = true;
    new WindowWitness(form.get(), windowAlive);
    // QPointer turns null when the widget is deleted, so it can be checked after the form is gone.
    QPointer<QWidget> button = ControlWidget(*form->FirstBtn);
    EXPECT_TRUE(IsWindow(form->Handle()));
    form.reset();
    EXPECT_FALSE(windowAlive);
    EXPECT_TRUE(button.isNull());
}

TEST_F(Window, AHandleIsMadeOnFirstRequestAndCanBeMadeAgain) {
    // Asking whether a handle exists must not create one.
    EXPECT_FALSE(form->FirstBtn->HandleAllocated());
    const HWND handle = form->FirstBtn->Handle();
    EXPECT_EQ(form->FirstBtn->Handle(), handle);
    EXPECT_EQ(WidgetOf(handle), ControlWidget(*form->FirstBtn));
    form->FirstBtn->DestroyHandle();
    EXPECT_FALSE(IsWindow(handle));
    // Handle() makes a new window after DestroyHandle(); the value saved earlier is not valid for
    // it.
    EXPECT_TRUE(IsWindow(form->FirstBtn->Handle()));
}

TEST(MainWindow, ClosingTheMainWindowEndsTheRunAtOnceWithoutAQuestion) {
    TestFormFiles files;
    // CreateForm is given no path, so the form's default has to be set before the call.
    TTestForm::DefaultPath() = files.Path();
    char name[] = "vuxwriter";
    char* argv[] = {name, nullptr};
    bool shown = false;
    ModalAnswerer none;
    none.Run([&] {
        RunApplication(1, argv, [&] {
            TTestForm* main = nullptr;
            Application->CreateForm(main);
            // A failure here returns from the lambda, so Run() is not entered without a main form.
            ASSERT_EQ(Application->MainForm(), main);
            // The timer can fire only once events are served, so visibility is read and the window
            // closed from inside Run(). If closing did not end the loop, the test would hang
            // there.
            QTimer::singleShot(0, [&] {
                shown = main->Visible();
                ControlWidget(*main)->close();
            });
            Application->Run();
            EXPECT_FALSE(main->Visible());
        });
    });
    // Also proves that the timer fired, since nothing else sets the flag.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(none.Boxes().empty());
}

}  // namespace
