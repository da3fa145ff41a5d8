// The label, edit box, track bar, check box and combo box: read from a form
// description, named for screen readers, and driven from the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <fstream>
#include <memory>
#include <sstream>

#include "../support/TestFiles.h"
#include "ControlsForm.h"
#include "Input.h"
#include "TestPaths.h"
#include "vcl/Clipbrd.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// Checks each control from two sides: through its own properties, and through the Qt widget that
// ControlWidget returns for it. Every test of the fixture builds a new TControlsForm from this
// description. Tests that send keys first call ShowAndFocus, since a key goes to the widget with
// the focus. The form's event handlers add lines to form->log, and comparing that log shows which
// changes ran an event and in what order. The fault test instead edits a copy of the description
// and builds from a temporary file.
const char* const kDescription = VUX_SOURCE_DIR "/tests/windowing/ControlsForm.dfm";

// A file that can't be opened gives an empty string, which the fault test then reports as a line
// it did not find.
std::string DescriptionText() {
    std::ifstream file(kDescription);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Controls : public ::testing::Test {
  protected:
    // A form for each test keeps the log and changed values of one test out of the next.
    void SetUp() override { form = std::make_unique<TControlsForm>(Application, kDescription); }

    // Activation and focus arrive as events, so both are waited for, the window first. A failed
    // ASSERT leaves only this helper: the calling test goes on and fails at its own checks.
    void ShowAndFocus(TWinControl* control) {
        form->Show();
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    // Asks through Qt's accessibility interface, as a screen reader does, so the answer includes
    // names that come from a label or a hint.
    static QString AccessibleName(const TControl* control) {
        return QAccessible::queryAccessibleInterface(ControlWidget(*control))
            ->text(QAccessible::Name);
    }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(Controls, AreBuiltFromTheFormDescription) {
    EXPECT_EQ(form->NameEdit->Text(), "vux convert");
    EXPECT_FALSE(form->NameEdit->ReadOnly());
    EXPECT_EQ(form->LevelBar->Min(), 0);
    EXPECT_EQ(form->LevelBar->Max(), 255);
    EXPECT_EQ(form->LevelBar->Position(), 128);
    EXPECT_EQ(form->LevelBar->Frequency(), 16);
    EXPECT_EQ(form->LevelBar->PageSize(), 16);
    EXPECT_EQ(form->InvertBox->Caption(), "&Invert");
    EXPECT_FALSE(form->InvertBox->Checked());
    // The escape is an en dash, so this also checks that a character outside ASCII gets from the
    // description into the items.
    EXPECT_EQ(form->DitherBox->Items(),
              (std::vector<std::string>{"None", "Floyd\u2013Steinberg", "Atkinson", "Bayer"}));
    EXPECT_EQ(form->DitherBox->ItemIndex(), 0);
    EXPECT_EQ(form->NameLabel->FocusControl(), form->NameEdit);
    EXPECT_EQ(form->DitherLabel->FocusControl(), form->DitherBox);
    EXPECT_TRUE(form->OkBtn->Default());
    EXPECT_EQ(form->OkBtn->ModalResult(), mrOk);
    EXPECT_TRUE(form->CancelBtn->Cancel());
    EXPECT_EQ(form->CancelBtn->ModalResult(), mrCancel);
    EXPECT_EQ(form->PopupMenu(), form->ContextMenu);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_TRUE(form->log.empty()) << "reading the description runs no events";

    // The widgets show the same.
    EXPECT_EQ(qobject_cast<QLineEdit*>(ControlWidget(*form->NameEdit))->text(), "vux convert");
    const auto* slider = qobject_cast<QSlider*>(ControlWidget(*form->LevelBar));
    EXPECT_EQ(slider->maximum(), 255);
    EXPECT_EQ(slider->value(), 128);
    EXPECT_EQ(slider->pageStep(), 16);
    const auto* combo = qobject_cast<QComboBox*>(ControlWidget(*form->DitherBox));
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), "None");
    EXPECT_TRUE(qobject_cast<QPushButton*>(ControlWidget(*form->OkBtn))->isDefault());
}

// A fault in the description names where it is.
TEST(ControlsDescription, FaultsNameTheProperty) {
    // Most messages name the component and property. The last case breaks the syntax itself, so
    // its message has a line number instead, which shifts when lines are added above 'Bayer' in
    // ControlsForm.dfm. The PopupMenu case names a component that does exist but is no popup menu,
    // and the fault reads the same as for a missing one. With four items the valid indexes are 0
    // to 3, so 4 is the first one refused.
    const struct {
        const char* line;
        const char* replacement;
        const char* message;
    } cases[] = {
        {"FocusControl = NameEdit", "FocusControl = Nowhere",
         "Error reading NameLabel.FocusControl: Control Nowhere does not exist"},
        {"PopupMenu = ContextMenu", "PopupMenu = NameEdit",
         "Error reading ControlsForm.PopupMenu: Component NameEdit does not exist"},
        {"ShortCut = 'Ctrl+Z'", "ShortCut = 'Ctrl+Nothing'",
         "Error reading UndoItem.ShortCut: Invalid property value"},
        {"ItemIndex = 0", "ItemIndex = 4",
         "Error reading DitherBox.ItemIndex: List index out of bounds (4)"},
        {"Style = csDropDownList", "Style = csDropDown",
         "Error reading DitherBox.Style: Invalid property value"},
        {"'Bayer')", "Bayer)", "Error reading form description, line 80: string or ')' expected"},
    };
    for (const auto& c : cases) {
        std::string text = DescriptionText();
        // Only the first occurrence is replaced, so each line must be found first at the place its
        // message names. The assertion stops the test when the description has been reworded, as
        // replace would throw at npos.
        const std::size_t at = text.find(c.line);
        ASSERT_NE(at, std::string::npos) << c.line;
        text.replace(at, std::string(c.line).size(), c.replacement);
        TempDir dir;
        const std::string path = dir.Write("Faulty.dfm", Bytes(text.begin(), text.end()));
        try {
            TControlsForm faulty(nullptr, path);
            ADD_FAILURE() << c.replacement << " was read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(Controls, LabelsNameTheirControlsAndAltWithTheirLetterFocusesThem) {
    EXPECT_EQ(AccessibleName(form->NameEdit), "Name:");
    EXPECT_EQ(AccessibleName(form->LevelBar), "Threshold:");
    EXPECT_EQ(AccessibleName(form->NameLabel), "Name:");
    // The caption is "&Invert"; the ampersand only marks the Alt letter and is left out of the
    // name.
    EXPECT_EQ(AccessibleName(form->InvertBox), "Invert");
    // Without a label, the hint names the control.
    EXPECT_EQ(AccessibleName(form->Canvas), "Pixels");
    // A combo box is announced by its choice, and labelled by its label.
    QAccessibleInterface* combo =
        QAccessible::queryAccessibleInterface(ControlWidget(*form->DitherBox));
    // Each relation pairs an interface with its kind of relation, so first is the label itself.
    // The size is asserted before front() is used.
    const auto labels = combo->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Dithering:");
    EXPECT_EQ(qobject_cast<QLabel*>(ControlWidget(*form->DitherLabel))->buddy(),
              ControlWidget(*form->DitherBox));

    // The focus starts on a control that neither shortcut leads to, so each move below must come
    // from its Alt key.
    ShowAndFocus(form->NameEdit);
    input::Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(form->LevelBar->Focused());
    input::Key(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(form->DitherBox->Focused());

    // A label's new caption renames its control.
    form->LevelLabel->SetCaption("&Level:");
    EXPECT_EQ(AccessibleName(form->LevelBar), "Level:");
    // With no label the name becomes empty, which shows that the earlier one does not linger on
    // the widget.
    form->LevelLabel->SetFocusControl(nullptr);
    EXPECT_EQ(AccessibleName(form->LevelBar), "");
}

TEST_F(Controls, TabVisitsTheControlsInTabOrder) {
    ShowAndFocus(form->NameEdit);
    // The list ends with the control that had the focus at the start, so the seventh Tab also
    // checks that the order wraps round.
    const std::vector<TWinControl*> order = {form->LevelBar, form->InvertBox, form->DitherBox,
                                             form->Canvas,   form->OkBtn,     form->CancelBtn,
                                             form->NameEdit};
    for (TWinControl* next : order) {
        input::Key(Qt::Key_Tab);
        EXPECT_TRUE(next->Focused()) << next->Name();
    }
}

TEST_F(Controls, SpaceChecksTheCheckBoxAndEveryChangeRunsOnClick) {
    ShowAndFocus(form->InvertBox);
    input::Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(form->InvertBox->Checked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(ControlWidget(*form->InvertBox))->isChecked());
    // The first call changes the state and runs OnClick although no user clicked; the second
    // changes nothing and adds nothing to the log.
    form->InvertBox->SetChecked(false);
    form->InvertBox->SetChecked(false);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(ControlWidget(*form->InvertBox))->isChecked());
    EXPECT_EQ(form->log, (std::vector<std::string>{"Invert 1", "Invert 0"}));
}

TEST_F(Controls, TheArrowKeysChooseInTheComboBoxAndOnlyTheUsersChoiceRunsOnChange) {
    ShowAndFocus(form->DitherBox);
    // Two steps down from index 0 reach index 2, with one OnChange for each step.
    input::Key(Qt::Key_Down);
    input::Key(Qt::Key_Down);
    EXPECT_EQ(form->DitherBox->ItemIndex(), 2);
    EXPECT_EQ(form->DitherBox->Text(), "Atkinson");
    form->DitherBox->SetItemIndex(3);
    EXPECT_EQ(qobject_cast<QComboBox*>(ControlWidget(*form->DitherBox))->currentIndex(), 3);
    EXPECT_THROW(form->DitherBox->SetItemIndex(4), EInvalidOperation);
    // An index of -1 means no choice and is accepted, while 4 is past the last item and throws.
    form->DitherBox->SetItemIndex(-1);
    EXPECT_EQ(form->DitherBox->Text(), "");
    // Setting the index to 3 and to -1 from code left no entry.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Dither 1", "Dither 2"}));
}

TEST_F(Controls, TheTrackBarMovesByKeysAndStaysInItsRange) {
    ShowAndFocus(form->LevelBar);
    // The arrow moves by 1, from 128 to 129; Page Up adds the page size of 16, giving 145; End
    // goes to the maximum.
    input::Key(Qt::Key_Right);
    EXPECT_EQ(form->LevelBar->Position(), 129);
    input::Key(Qt::Key_PageUp);
    EXPECT_EQ(form->LevelBar->Position(), 145);
    input::Key(Qt::Key_End);
    EXPECT_EQ(form->LevelBar->Position(), 255);
    // Drops the entries made by the keys, so that the last check sees only changes made from code.
    form->log.clear();
    // 300 is clamped to 255, the present position, so no change is reported.
    form->LevelBar->SetPosition(300);
    EXPECT_TRUE(form->log.empty()) << "already at the end";
    // Narrowing the range pulls the position from 255 to 100, and that counts as a change. Unlike
    // the combo box, the track bar logs changes made from code.
    form->LevelBar->SetRange(0, 100);
    EXPECT_EQ(form->LevelBar->Position(), 100);
    EXPECT_EQ(qobject_cast<QSlider*>(ControlWidget(*form->LevelBar))->value(), 100);
    form->LevelBar->SetPosition(-5);
    EXPECT_EQ(form->LevelBar->Position(), 0);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Level 100", "Level 0"}));
}

TEST_F(Controls, TheEditBoxTakesTypingUnlessReadOnlyAndItsTextCanBeCopied) {
    ShowAndFocus(form->NameEdit);
    // Puts the caret at the end, so the letter is appended whatever caret or selection the focus
    // left.
    input::Key(Qt::Key_End);
    input::Type('s');
    EXPECT_EQ(form->NameEdit->Text(), "vux converts");
    EXPECT_EQ(form->log, (std::vector<std::string>{"Name"}));

    form->NameEdit->SetReadOnly(true);
    // Read-only stops typing but not code: the new text is taken and logged, and the 'x' after it
    // is refused.
    form->NameEdit->SetText("vux convert --fit");
    input::Type('x');
    EXPECT_EQ(form->NameEdit->Text(), "vux convert --fit");
    // Read-only text is still selected and copied, and the box keeps Ctrl+C
    // from the menu's Copy.
    form->NameEdit->SelectAll();
    input::Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->AsText(), "vux convert --fit");
    // One entry is for the typed 's' and one for SetText; the refused key and the copying add
    // none.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Name", "Name"}));
}

}  // namespace
