// The paint box on Win32: what OnPaint draws, repainting only what was
// invalidated, the mouse (kept while a button is held), the wheel and the keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../windowing/ControlsForm.h"
#include "Input.h"

using namespace vcl;

namespace {

// Each test starts with the form active, the paint box focused and the log empty. Input goes to
// the box's own window, and the form records the handlers it runs in log and the painted areas in
// paints, which the tests compare. UpdateWindow makes a pending repaint happen at once, so its
// effect can be checked on the next line.
class PaintBox : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TControlsForm>(Application, "ControlsForm.dfm");
        form->Show();
        ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); }));
        form->Canvas->SetFocus();
        // Cleared last, so that nothing logged while showing the form or moving the focus gets
        // into a test.
        form->log.clear();
    }

    ::HWND Box() { return TWidgetRef::Of(*form->Canvas); }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(PaintBox, ShowsWhatOnPaintDrew) {
    UpdateWindow(Box());
    ASSERT_FALSE(form->paints.empty());
    EXPECT_EQ(form->paintRatio, 1.0);
    HDC dc = GetDC(Box());
    int mismatches = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            // The box is 96 x 48 pixels with a frame one pixel wide, so the frame lies in columns
            // 0 and 95 and rows 0 and 47.
            const bool frame = x == 0 || y == 0 || x == 95 || y == 47;
            const bool square = x >= 8 && x < 16 && y >= 8 && y < 16;
            const COLORREF expected = frame || square ? 0x000000 : 0xFFFFFF;
            // Mismatches are counted and checked once, so a wrong picture gives one failure
            // instead of up to 4608.
            mismatches += GetPixel(dc, x, y) != expected ? 1 : 0;
        }
    }
    ReleaseDC(Box(), dc);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(PaintBox, RepaintsOnlyWhatWasInvalidated) {
    UpdateWindow(Box());
    // Forgets the first painting of the whole box, which would otherwise stand before the part
    // invalidated next.
    form->paints.clear();
    form->Canvas->InvalidateRect({8, 8, 16, 20});
    UpdateWindow(Box());
    EXPECT_EQ(form->paints, (std::vector<TRect>{{8, 8, 16, 20}}));
    form->paints.clear();
    form->Canvas->Invalidate();
    UpdateWindow(Box());
    EXPECT_EQ(form->paints, (std::vector<TRect>{{0, 0, 96, 48}}));
}

TEST_F(PaintBox, TheMouseReportsButtonsShiftAndPositionAndIsKeptWhileHeld) {
    // The focus is moved away first, so that the press has to bring it back to the box.
    form->OkBtn->SetFocus();
    input::Mouse(Box(), WM_LBUTTONDOWN, {10, 20}, MK_LBUTTON | MK_SHIFT);
    EXPECT_TRUE(form->Canvas->Focused());
    EXPECT_EQ(GetCapture(), Box());
    // This point is outside the box, to the right and above. The box hears of it because it holds
    // the capture, and the position must arrive unclamped with its minus sign.
    input::Mouse(Box(), WM_MOUSEMOVE, {120, -5}, MK_LBUTTON);
    input::Mouse(Box(), WM_LBUTTONUP, {120, -5}, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    input::Mouse(Box(), WM_RBUTTONDOWN, {3, 4}, MK_RBUTTON);
    input::Mouse(Box(), WM_RBUTTONUP, {3, 4}, 0);
    // Windows sends this message in place of the second press of a double click, so it is reported
    // as a press with ssDouble added.
    input::Mouse(Box(), WM_LBUTTONDBLCLK, {3, 4}, MK_LBUTTON);
    input::Settle();
    const auto down = [](TMouseButton b, TShiftState s, int x, int y) {
        return "Down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) +
               " " + std::to_string(y);
    };
    // The released button is no longer part of the shift state, hence the 0 after each "Up" and
    // its button number.
    EXPECT_EQ(form->log, (std::vector<std::string>{
                             down(mbLeft, ssShift | ssLeft, 10, 20),
                             "Move " + std::to_string(ssLeft) + " 120 -5",
                             "Up 0 0 120 -5",
                             down(mbRight, ssRight, 3, 4),
                             "Up 1 0 3 4",
                             down(mbLeft, ssLeft | ssDouble, 3, 4),
                         }))
        << "the right button opens no menu in the box";
}

TEST_F(PaintBox, TheWheelTurnsInStepsOf120) {
    POINT at{5, 5};
    // Unlike the other mouse messages, the wheel message carries screen coordinates.
    ClientToScreen(Box(), &at);
    // The turn is in the high word and the held keys in the low one; -120 is one step towards the
    // user.
    SendMessageA(Box(), WM_MOUSEWHEEL, static_cast<WPARAM>(input::PairParam(0, -120)),
                 input::PairParam(at.x, at.y));
    EXPECT_EQ(form->log, (std::vector<std::string>{"Wheel -120"}));
}

TEST_F(PaintBox, KeysGoToTheBoxAfterTheFormsPreviewAndOnToTheDefaultButton) {
    form->canvasTakes = {VK_LEFT, VK_SPACE};
    form->formTakes = {VK_UP};
    input::Key(VK_LEFT);
    input::Key(VK_SPACE);
    // Neither list holds this key, so it goes on to become a character, in lower case as Shift is
    // not held.
    input::Key('A');
    input::Key(VK_UP);
    // Left is 37, Space 32 and Up 38. There is no "Key 38", because a key the form takes does not
    // reach the box.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Key 37", "Key 32", "Char a", "FormKey 38"}));
    // Neither the form nor the box takes Enter, so it presses the default button, which sets the
    // result.
    input::Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);
    input::Key(VK_TAB);
    EXPECT_TRUE(form->OkBtn->Focused());
}

}  // namespace
