// The paint box: what OnPaint draws, in device pixels at any desktop scale;
// repainting only what was invalidated; the mouse, the wheel and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

#include "ControlsForm.h"
#include "Input.h"
#include "TestPaths.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// Each test gets its own form, acts on the box inside it and then reads what the form recorded:
// `log` for input, `paints` for repainted rectangles, `paintRatio` for the scale. `canvasTakes`
// and `formTakes` go the other way: a test fills them to choose which keys the box or the form
// consumes.
class PaintBox : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TControlsForm>(Application,
                                               VUX_SOURCE_DIR "/tests/windowing/ControlsForm.dfm");
    }

    QWidget* Box() { return ControlWidget(*form->Canvas); }

    // Activation comes before SetFocus, and the log is cleared last, so entries caused by showing
    // and focusing never reach a test's expected list. The return type has to stay void because
    // the ASSERT macros return from the function they stand in.
    void ShowAndFocusTheBox() {
        form->Show();
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
        form->Canvas->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return form->Canvas->Focused(); }));
        form->log.clear();
    }

    std::unique_ptr<TControlsForm> form;
};

// The parameter is the device pixel ratio.
class PaintBoxScale : public PaintBox, public ::testing::WithParamInterface<int> {};

// The test form draws a frame round the box and a square of 8 x 8 control
// pixels at (8, 8), in whole device pixels.
TEST_P(PaintBoxScale, DrawsInDevicePixels) {
    const int ratio = GetParam();
    // The box stays 96 x 48 control pixels while the image grows. At ratio 2 the image is 192 x
    // 96, the square covers device pixels 16 to 31 both ways, and the frame is still one device
    // pixel thick, at x 0 and 191 and y 0 and 95.
    QImage device(96 * ratio, 48 * ratio, QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    // Red is neither expected colour, so a pixel the box leaves unpainted counts as a mismatch.
    device.fill(Qt::red);
    Box()->render(&device);
    EXPECT_EQ(form->paintRatio, ratio);
    int mismatches = 0;
    for (int y = 0; y < 48 * ratio; ++y) {
        for (int x = 0; x < 96 * ratio; ++x) {
            const bool frame = x == 0 || y == 0 || x == 96 * ratio - 1 || y == 48 * ratio - 1;
            const bool square =
                x >= 8 * ratio && x < 16 * ratio && y >= 8 * ratio && y < 16 * ratio;
            const QRgb expected = frame || square ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            // Counting keeps a failure to one report; ratio 2 compares 18432 pixels.
            mismatches += device.pixel(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, PaintBoxScale, ::testing::Values(1, 2));

TEST_F(PaintBox, RepaintsOnlyWhatWasInvalidated) {
    form->Show();
    ASSERT_TRUE(WaitUntil([&] { return !form->paints.empty(); }));
    // Only the last paint is checked here, so showing the form may paint more than once.
    EXPECT_EQ(form->paints.back(), (TRect{0, 0, 96, 48}));
    // Without this the next wait would end at once on the old entries.
    form->paints.clear();
    form->Canvas->InvalidateRect({8, 8, 16, 20});
    ASSERT_TRUE(WaitUntil([&] { return !form->paints.empty(); }));
    // The whole list is compared, so a second paint or a larger rectangle fails.
    EXPECT_EQ(form->paints, (std::vector<TRect>{{8, 8, 16, 20}}));
    form->paints.clear();
    form->Canvas->Invalidate();
    ASSERT_TRUE(WaitUntil([&] { return !form->paints.empty(); }));
    EXPECT_EQ(form->paints.back(), (TRect{0, 0, 96, 48}));
}

TEST_F(PaintBox, TheMouseReportsButtonsShiftAndPosition) {
    ShowAndFocusTheBox();
    // Focus leaves the box first; otherwise the check at the end would pass without the click
    // doing anything.
    form->OkBtn->SetFocus();
    using input::Mouse;
    // The pointer comes to the box with no button held.
    input::MouseAt(Box(), {10, 20}, Mouse::Move, Qt::NoButton, Qt::NoButton);
    form->log.clear();
    input::MouseAt(Box(), {10, 20}, Mouse::Press, Qt::LeftButton, Qt::LeftButton,
                   Qt::ShiftModifier);
    // A move names no button of its own; the held one is in the last argument, which is where the
    // logged ssLeft comes from.
    input::MouseAt(Box(), {11, 21}, Mouse::Move, Qt::NoButton, Qt::LeftButton);
    // The box keeps the pointer while the button is held.
    input::MouseAt(Box(), {120, -5}, Mouse::Move, Qt::NoButton, Qt::LeftButton);
    // The released button is no longer among the held ones, so the shift state logged is 0.
    input::MouseAt(Box(), {120, -5}, Mouse::Release, Qt::LeftButton, Qt::NoButton);
    input::MouseAt(Box(), {3, 4}, Mouse::Move, Qt::NoButton, Qt::NoButton);
    input::MouseAt(Box(), {3, 4}, Mouse::Press, Qt::RightButton, Qt::RightButton);
    input::MouseAt(Box(), {3, 4}, Mouse::Release, Qt::RightButton, Qt::NoButton);
    input::MouseAt(Box(), {3, 4}, Mouse::Press, Qt::LeftButton, Qt::LeftButton);
    input::MouseAt(Box(), {3, 4}, Mouse::Release, Qt::LeftButton, Qt::NoButton);
    input::MouseAt(Box(), {3, 4}, Mouse::DoubleClick, Qt::LeftButton, Qt::LeftButton);
    // Enums print as numbers, button first, then shift state, x and y.
    const auto down = [](TMouseButton b, TShiftState s, int x, int y) {
        return "Down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) +
               " " + std::to_string(y);
    };
    EXPECT_EQ(form->log, (std::vector<std::string>{
                             down(mbLeft, ssShift | ssLeft, 10, 20),
                             "Move " + std::to_string(ssLeft) + " 11 21",
                             "Move " + std::to_string(ssLeft) + " 120 -5",
                             "Up 0 0 120 -5",
                             "Move 0 3 4",
                             down(mbRight, ssRight, 3, 4),
                             "Up 1 0 3 4",
                             down(mbLeft, ssLeft, 3, 4),
                             "Up 0 0 3 4",
                             down(mbLeft, ssLeft | ssDouble, 3, 4),
                         }));
    // A click gives the box the focus; the right button opens no menu.
    EXPECT_TRUE(form->Canvas->Focused());
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "Popup"), 0);
}

TEST_F(PaintBox, TheWheelTurnsInStepsOf120) {
    ShowAndFocusTheBox();
    // Qt gives the angle in eighths of a degree, so -120 is one 15-degree notch towards the user.
    // The pixel delta is left empty.
    QWheelEvent wheel(QPointF(5, 5), Box()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the event can live on the stack and the log needs
    // no wait.
    QApplication::sendEvent(Box(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(form->log, (std::vector<std::string>{"Wheel -120"}));
}

TEST_F(PaintBox, KeysGoToTheBoxAfterTheFormsPreviewAndOnToTheDefaultButton) {
    ShowAndFocusTheBox();
    form->canvasTakes = {VK_LEFT, VK_SPACE};
    form->formTakes = {VK_UP};
    input::Key(Qt::Key_Left);
    input::Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    input::Type('a');
    input::Key(Qt::Key_Up);
    // Space carries text, yet being taken as a key it leaves no Char entry. Up is listed only in
    // `formTakes` and shows as FormKey.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Key 37", "Key 32", "Char a", "FormKey 38"}));
    // Keys the box does not take: Enter presses the default button, Tab moves on.
    input::Key(Qt::Key_Return);
    EXPECT_EQ(form->ModalResult(), mrOk);
    input::Key(Qt::Key_Tab);
    EXPECT_TRUE(form->OkBtn->Focused());
}

TEST_F(PaintBox, EnterAndEscapeGoToTheBoxFirstAndWhatItLeavesToTheDialogsButtons) {
    ShowAndFocusTheBox();
    form->canvasTakes = {VK_RETURN};
    input::Key(Qt::Key_Return);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Key 13"}));
    // This must be checked before Escape, which sets the result itself; mrNone shows that the
    // Enter taken by the box did not press the default button.
    EXPECT_EQ(form->ModalResult(), mrNone);
    input::Key(Qt::Key_Escape);
    EXPECT_EQ(form->ModalResult(), mrCancel);
}

}  // namespace
