// The label, edit box, track bar, check box and combo box on the system's
// controls: read from a form description in the program's resources, named
// for screen readers, and driven from the keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../windowing/ControlsForm.h"
#include "Input.h"
#include "vcl/Clipbrd.h"

using namespace vcl;

namespace {

// Each test gets a new form read from the description, then checks the control objects against
// what their system windows answer to messages, so a state held on one side only shows up as a
// failure. Tests that use the keyboard call ShowAndFocus first, because the simulated keys go to
// whichever window has the focus. The form's log gathers the events that ran, in order, and
// comparing all of it also proves that no extra event ran.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TControlsForm>(Application, "ControlsForm.dfm");
    }

    static ::HWND Window(const TControl* control) { return TWidgetRef::Of(*control); }

    // Takes labels and controls alike; a text longer than 255 characters is cut to fit the buffer.
    static std::string Text(::HWND window) {
        char text[256] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    // Waits for the form to become active before moving the focus, then empties the log so that it
    // holds only what the test itself causes.
    void ShowAndFocus(TWinControl* control) {
        form->Show();
        ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == Window(form.get()); }));
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
        form->log.clear();
    }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(Controls, AreBuiltFromTheFormDescriptionInTheResources) {
    EXPECT_EQ(form->NameEdit->Text(), "vux convert");
    EXPECT_EQ(form->LevelBar->Position(), 128);
    EXPECT_EQ(SendMessageA(Window(form->LevelBar), TBM_GETPOS, 0, 0), 128);
    EXPECT_EQ(SendMessageA(Window(form->LevelBar), TBM_GETRANGEMAX, 0, 0), 255);
    EXPECT_EQ(SendMessageA(Window(form->LevelBar), TBM_GETPAGESIZE, 0, 0), 16);
    EXPECT_EQ(SendMessageA(Window(form->DitherBox), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(Window(form->DitherBox), CB_GETCURSEL, 0, 0), 0);
    char item[64] = {};
    // CB_GETLBTEXT is given no buffer size, so item must be large enough for the entry and its
    // ending zero.
    SendMessageA(Window(form->DitherBox), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Floyd\u2013Steinberg");
    EXPECT_EQ(Text(Window(form->InvertBox)), "&Invert");
    EXPECT_EQ(SendMessageA(Window(form->InvertBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_NE(GetWindowLongPtrA(Window(form->OkBtn), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    EXPECT_EQ(form->PopupMenu(), form->ContextMenu);
    EXPECT_TRUE(form->log.empty()) << "reading the description runs no events";
}

// Screen readers read a control's window text or the label before it.
TEST_F(Controls, LabelsComeJustBeforeTheirControlsAndNameThem) {
    for (const auto& [label, control] :
         {std::pair<TLabel*, TWinControl*>{form->NameLabel, form->NameEdit},
          {form->LevelLabel, form->LevelBar},
          {form->DitherLabel, form->DitherBox}}) {
        // GW_HWNDPREV gives the sibling just above in the window order, so another window between
        // label and control would fail this.
        EXPECT_EQ(GetWindow(Window(control), GW_HWNDPREV), Window(label)) << label->Name();
        EXPECT_EQ(Text(Window(label)), label->Caption());
    }
    EXPECT_EQ(Text(Window(form->LevelBar)), "Threshold:");
    EXPECT_EQ(Text(Window(form->Canvas)), "Pixels");

    ShowAndFocus(form->NameEdit);
    input::Key('T', ssAlt);
    EXPECT_TRUE(form->LevelBar->Focused());
    input::Key('D', ssAlt);
    EXPECT_TRUE(form->DitherBox->Focused());

    // A new caption must reach the control's window text as well, without the '&' that marks the
    // access key.
    form->LevelLabel->SetCaption("&Level:");
    EXPECT_EQ(Text(Window(form->LevelBar)), "Level:");
}

// Seven Tabs for seven controls: the last one wraps from the Cancel button back to the edit box
// where the round began.
TEST_F(Controls, TabVisitsTheControlsInTabOrder) {
    ShowAndFocus(form->NameEdit);
    for (TWinControl* next :
         {static_cast<TWinControl*>(form->LevelBar), static_cast<TWinControl*>(form->InvertBox),
          static_cast<TWinControl*>(form->DitherBox), static_cast<TWinControl*>(form->Canvas),
          static_cast<TWinControl*>(form->OkBtn), static_cast<TWinControl*>(form->CancelBtn),
          static_cast<TWinControl*>(form->NameEdit)}) {
        input::Key(VK_TAB);
        EXPECT_TRUE(next->Focused()) << next->Name();
    }
}

TEST_F(Controls, SpaceChecksTheCheckBoxAndEveryChangeRunsOnClick) {
    ShowAndFocus(form->InvertBox);
    input::Key(VK_SPACE);
    EXPECT_TRUE(form->InvertBox->Checked());
    form->InvertBox->SetChecked(false);
    // The box is already unchecked, so this second call adds nothing: the log below has a single
    // "Invert 0". The call before it did change the box, and ran the event although it came from
    // code.
    form->InvertBox->SetChecked(false);
    EXPECT_EQ(SendMessageA(Window(form->InvertBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Invert 1", "Invert 0"}));
}

TEST_F(Controls, TheArrowKeysChooseInTheComboBoxAndOnlyTheUsersChoiceRunsOnChange) {
    ShowAndFocus(form->DitherBox);
    input::Key(VK_DOWN);
    input::Key(VK_DOWN);
    EXPECT_EQ(form->DitherBox->ItemIndex(), 2);
    // Setting the index from code moves the system's selection but leaves the log at the two key
    // presses.
    form->DitherBox->SetItemIndex(3);
    EXPECT_EQ(SendMessageA(Window(form->DitherBox), CB_GETCURSEL, 0, 0), 3);
    // Four entries make 3 the last valid index.
    EXPECT_THROW(form->DitherBox->SetItemIndex(4), EInvalidOperation);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Dither 1", "Dither 2"}));
}

TEST_F(Controls, TheTrackBarMovesByKeysAndStaysInItsRange) {
    ShowAndFocus(form->LevelBar);
    input::Key(VK_RIGHT);
    EXPECT_EQ(form->LevelBar->Position(), 129);
    input::Key(VK_NEXT);
    EXPECT_EQ(form->LevelBar->Position(), 145);
    input::Key(VK_END);
    EXPECT_EQ(form->LevelBar->Position(), 255);
    // The position 255 lies outside the new range and is pulled to 100. That counts as a change,
    // so "Level 100" is logged though no key was pressed.
    form->LevelBar->SetRange(0, 100);
    EXPECT_EQ(SendMessageA(Window(form->LevelBar), TBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(form->log,
              (std::vector<std::string>{"Level 129", "Level 145", "Level 255", "Level 100"}));
}

TEST_F(Controls, TheEditBoxTakesTypingUnlessReadOnlyAndItsTextCanBeCopied) {
    ShowAndFocus(form->NameEdit);
    input::Key(VK_END);
    // The key is sent without Shift, so it types a small s, at the end of the text where VK_END
    // put the caret.
    input::Key('S');
    EXPECT_EQ(form->NameEdit->Text(), "vux converts");
    EXPECT_EQ(form->log, (std::vector<std::string>{"Name"}));

    form->NameEdit->SetReadOnly(true);
    // Read-only stops typing but not the program: this call changes the text and logs the second
    // "Name", while the X after it does neither.
    form->NameEdit->SetText("vux convert --fit");
    input::Key('X');
    EXPECT_EQ(form->NameEdit->Text(), "vux convert --fit");
    // The box keeps Ctrl+C from the menu's Copy.
    form->NameEdit->SelectAll();
    input::Key('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "vux convert --fit");
    EXPECT_EQ(form->log, (std::vector<std::string>{"Name", "Name"}));
}

}  // namespace
