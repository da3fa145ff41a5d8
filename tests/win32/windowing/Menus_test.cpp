// The popup menu on a system popup menu: opening it with the mouse and the
// keyboard, choosing items, disabled items, radio groups, and shortcuts that
// work whatever control has the focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../windowing/ControlsForm.h"
#include "Input.h"

using namespace vcl;

namespace {

// Every test starts with the form shown and active and its log empty, so the log holds just what
// the test caused. The tests open the menu through input::WithPopupMenu: its first callable
// triggers the menu, its second gets the open menu's handle to read entries and post the keys that
// close it. Afterwards the form's log tells which handlers ran and in what order, and the last
// test does without the fixture and counts clicks instead.
class PopupMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TControlsForm>(Application, "ControlsForm.dfm");
        form->Show();
        // A failed assertion here keeps the test body from running against a window that would get
        // no keys.
        ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); }));
        form->log.clear();
    }

    // An assertion that fails in here leaves only this helper; the calling test goes on with its
    // next line.
    void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
    }

    // Types a letter in the open menu, which chooses the item it underlines.
    static void Choose(char letter) { PostMessageA(input::OpenMenu(), WM_CHAR, letter, 0); }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(PopupMenu, ARightClickAnywhereOpensItAndAnAcceleratorChoosesAnItem) {
    // The form itself, a label and a button stand for the places a user may click; each must lead
    // to the same menu.
    for (TControl* place : std::vector<TControl*>{form.get(), form->NameLabel, form->OkBtn}) {
        form->log.clear();
        std::vector<std::string> entries;
        input::WithPopupMenu(
            [&] {
                input::RightClick(TWidgetRef::Of(*place), {2, 2});
                input::Settle();
            },
            [&](HMENU menu) {
                // The entries are copied while the menu is open, because choosing an item closes
                // it and the comparison comes later.
                entries = input::Entries(menu);
                Choose('u');
            });
        // An entry is the caption, a tab and the shortcut; a separator reads as an empty string,
        // and Zoom has no shortcut because it holds a submenu.
        EXPECT_EQ(entries, (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "",
                                                     "&Copy\tCtrl+C", "&Zoom"}))
            << place->Name();
        EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Undo"})) << place->Name();
    }
}

TEST_F(PopupMenu, ShiftF10AndTheMenuKeyOpenIt) {
    Focus(form->NameEdit);
    // Escape closes each menu without choosing, so an opening leaves one "Popup" in the log and
    // nothing else.
    input::WithPopupMenu([] { input::Key(VK_F10, ssShift); },
                         [](HMENU) { PostMessageA(input::OpenMenu(), WM_KEYDOWN, VK_ESCAPE, 0); });
    input::WithPopupMenu([] { input::Key(VK_APPS); },
                         [](HMENU) { PostMessageA(input::OpenMenu(), WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup"}));
}

TEST_F(PopupMenu, ASubMenuHoldsARadioGroup) {
    std::vector<std::string> entries;
    input::WithPopupMenu(
        [&] {
            input::RightClick(TWidgetRef::Of(*form), {2, 2});
            input::Settle();
        },
        [&](HMENU menu) {
            // GetSubMenu counts positions from zero and separators count too: Undo 0, Redo 1,
            // separator 2, Copy 3, Zoom 4.
            entries = input::Entries(GetSubMenu(menu, 4));
            // The first letter opens the Zoom submenu and the second chooses in it; posted
            // messages keep their order, so '2' meets the submenu already open.
            Choose('z');
            Choose('2');
        });
    EXPECT_EQ(entries, (std::vector<std::string>{"&1x (checked)", "&2x", "Zoom &In\tCtrl++"}));
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Zoom &2x"}));
    // Choosing 2x must also take the mark away from 1x, which was the checked item when the menu
    // opened.
    EXPECT_TRUE(form->Zoom2Item->Checked());
    EXPECT_FALSE(form->Zoom1Item->Checked());
}

TEST_F(PopupMenu, DisabledItemsAreDimmedAndDoNotActNeitherClickedNorByShortcut) {
    form->UndoItem->SetEnabled(false);
    std::vector<std::string> entries;
    input::WithPopupMenu(
        [&] {
            input::RightClick(TWidgetRef::Of(*form), {2, 2});
            input::Settle();
        },
        [&](HMENU menu) {
            entries = input::Entries(menu);
            // The letter of a disabled item chooses nothing, so Escape follows to end the menu;
            // without it the menu could stay open and hold up the test.
            Choose('u');
            PostMessageA(input::OpenMenu(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    EXPECT_EQ(entries.at(0), "&Undo\tCtrl+Z (disabled)");
    Focus(form->OkBtn);
    input::Key('Z', ssCtrl);
    // The second "Popup" comes from Ctrl+Z: the shortcut runs the popup handler though no menu is
    // shown, then finds the item still disabled.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup"}));
    // OnPopup runs before a shortcut acts, so it can enable the item.
    form->onPopup = [&] { form->UndoItem->SetEnabled(true); };
    input::Key('Z', ssCtrl);
    // The log was not cleared, so the first two entries are the old ones; the third is the handler
    // that enables the item, and "Undo" follows in the same key press.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup", "Popup", "Undo"}));
}

TEST_F(PopupMenu, ShortcutsWorkWhateverControlHasTheFocus) {
    // Some items answer to more keys than their caption shows: Redo also to Ctrl+Shift+Z, and Zoom
    // In to the plus key with or without Shift and to the one on the number pad.
    const struct {
        TWinControl* focus;
        WORD key;
        TShiftState shift;
        const char* item;
    } cases[] = {
        {form->OkBtn, 'Z', ssCtrl, "Undo"},
        {form->DitherBox, 'Y', ssCtrl, "Redo"},
        {form->InvertBox, 'Z', ssCtrl | ssShift, "Redo"},
        {form->LevelBar, 'C', ssCtrl, "Copy"},
        {form->Canvas, VK_OEM_PLUS, ssCtrl, "ZoomIn"},
        {form->Canvas, VK_OEM_PLUS, ssCtrl | ssShift, "ZoomIn"},
        {form->NameEdit, VK_ADD, ssCtrl, "ZoomIn"},
    };
    for (const auto& c : cases) {
        form->log.clear();
        Focus(c.focus);
        input::Key(c.key, c.shift);
        EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", c.item})) << c.focus->Name();
        // A shortcut must act without moving the focus away from the control the user works in.
        EXPECT_TRUE(c.focus->Focused());
    }
}

TEST(PopupMenuInCode, AFormWithoutControlsAnswersItsShortcutsToo) {
    TForm form(Application);
    form.SetClientSize(100, 50);
    // Locals are destroyed in reverse order, so the item and the menu go before the form they were
    // created with.
    TPopupMenu menu(&form);
    TMenuItem item(&form);
    item.SetCaption("&Invert");
    item.SetShortCut(TextToShortCut("Ctrl+I"));
    int clicks = 0;
    item.OnClick = [&](TObject*) { ++clicks; };
    menu.Items()->Add(&item);
    form.SetPopupMenu(&menu);
    form.Show();
    ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(form); }));
    // No control can hold the focus here, so the key goes to the form's own window and the
    // shortcut must be found from there.
    input::Key('I', ssCtrl);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
