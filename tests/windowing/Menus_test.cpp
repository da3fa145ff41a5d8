// The popup menu: shortcuts and their names, opening it with the mouse and
// the keyboard, choosing items, disabled items, radio groups, and shortcuts
// that work whatever control has the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <memory>

#include "ControlsForm.h"
#include "Input.h"
#include "TestPaths.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// Covers shortcut texts and menu items as plain objects first, then menus opened on a real form.
// The PopupMenu tests share one path: the fixture shows a new form and waits until it is active,
// Input.h sends keys and clicks through Qt, and the form writes what happened to its log, which
// the test compares whole. A menu is opened inside WithPopupMenu, which queues the driving action
// on a timer before making the opening call. In the log, "Popup" comes before the name of the item
// chosen, whether by menu or by shortcut.
TEST(ShortCuts, ReadAndWriteTheirNames) {
    const struct {
        const char* text;
        TShortCut shortCut;
    } cases[] = {
        {"Ctrl+Z", scCtrl | 'Z'},         {"Ctrl+Shift+Z", scCtrl | scShift | 'Z'},
        {"Ctrl++", scCtrl | VK_OEM_PLUS}, {"Ctrl+-", scCtrl | VK_OEM_MINUS},
        {"Ctrl+Num +", scCtrl | VK_ADD},  {"Shift+F10", scShift | VK_F10},
        {"Alt+Enter", scAlt | VK_RETURN}, {"Menu", VK_APPS},
        {"Ctrl+0", scCtrl | '0'},
    };
    // Every row is checked in both directions, so its text must be the exact spelling that is
    // written back, not just one that can be read.
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
    }
    // Other spellings read, and texts that name no key.
    EXPECT_EQ(TextToShortCut("ctrl+shift+z"), scCtrl | scShift | 'Z');
    // Reading is many to one: this and "Ctrl++" give the same shortcut, which the table above
    // writes back as "Ctrl++".
    EXPECT_EQ(TextToShortCut("Ctrl+="), scCtrl | VK_OEM_PLUS);
    EXPECT_EQ(TextToShortCut("Ctrl+Return"), scCtrl | VK_RETURN);
    // Nothing is half read: "Ctrl+" gives scNone rather than scCtrl alone, and an unknown modifier
    // before a good key spoils the whole text.
    for (const char* nothing : {"", "Ctrl+", "Ctrl+Nothing", "Hyper+Z", "ZZ"}) {
        EXPECT_EQ(TextToShortCut(nothing), scNone) << nothing;
    }
    // The shift state may also hold a mouse button; ssLeft leaves no trace in the shortcut.
    EXPECT_EQ(ShortCut('Y', ssCtrl | ssLeft), scCtrl | 'Y');
}

TEST(MenuItems, CheckRadioGroupsAndActOnlyWhenEnabled) {
    // Locals are destroyed in reverse order, so the three items go first, then sub, and the menu
    // that holds them last.
    TPopupMenu menu(nullptr);
    TMenuItem sub(nullptr), one(nullptr), two(nullptr), other(nullptr);
    menu.Items()->Add(&sub);
    for (TMenuItem* item : {&one, &two, &other}) {
        item->SetRadioItem(true);
        item->SetAutoCheck(true);
        sub.Add(item);
    }
    // All three items have the same parent, so only this index keeps other out of the group of one
    // and two.
    other.SetGroupIndex(1);
    int clicks = 0;
    two.OnClick = [&](TObject*) { ++clicks; };
    one.SetChecked(true);
    other.SetChecked(true);
    // One click does two things: AutoCheck checks two, which unchecks one in the same group, and
    // OnClick runs once.
    two.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(two.Checked());
    EXPECT_FALSE(one.Checked());
    EXPECT_TRUE(other.Checked()) << "another group";
    // A disabled item, or one under a disabled item, does nothing.
    sub.SetEnabled(false);
    // The item itself is still enabled and has AutoCheck, so it would become checked if the click
    // did not look at its parent.
    one.Click();
    EXPECT_FALSE(one.Checked());
    EXPECT_EQ(sub.Count(), 3);
    // Destroying an item takes it out of its parent.
    {
        // Inserting at 0 moves the other three up by one; when the block ends, the count is 3
        // again and one is back at index 0.
        TMenuItem gone(nullptr);
        sub.Insert(0, &gone);
        EXPECT_EQ(sub.IndexOf(&gone), 0);
    }
    EXPECT_EQ(sub.Count(), 3);
    EXPECT_EQ(sub.IndexOf(&one), 0);
}

class PopupMenu : public ::testing::Test {
  protected:
    // Waiting for activation matters because input::Key sends to the active window and silently
    // does nothing when there is none.
    void SetUp() override {
        form = std::make_unique<TControlsForm>(Application,
                                               VUX_SOURCE_DIR "/tests/windowing/ControlsForm.dfm");
        form->Show();
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    // The texts of the open menu's entries ("" for a line), with their state.
    static std::vector<std::string> Entries(const QMenu& menu) {
        std::vector<std::string> entries;
        for (const QAction* action : menu.actions()) {
            // The text is Qt's own, with the & before the accelerator letter and the shortcut
            // after a tab, as in "&Undo\tCtrl+Z".
            std::string entry = action->isSeparator() ? "" : action->text().toStdString();
            if (!action->isEnabled()) {
                entry += " (disabled)";
            }
            if (action->isChecked()) {
                entry += " (checked)";
            }
            entries.push_back(entry);
        }
        return entries;
    }

    std::unique_ptr<TControlsForm> form;
};

TEST_F(PopupMenu, ARightClickAnywhereOpensItAndAnAcceleratorChoosesAnItem) {
    // The form, a label and a button must all lead to the same menu.
    for (TControl* place : std::vector<TControl*>{form.get(), form->NameLabel, form->OkBtn}) {
        // One form serves all three rounds, so the log is emptied for each.
        form->log.clear();
        std::vector<std::string> entries;
        input::WithPopupMenu(
            [&] {
                input::Click(ControlWidget(*place), {2, 2}, Qt::RightButton);
            },
            [&](QMenu& menu) {
                entries = Entries(menu);
                // The letter after the & in "&Undo" chooses that item, which also closes the menu.
                input::Type('u');
            });
        EXPECT_EQ(entries, (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "",
                                                     "&Copy\tCtrl+C", "&Zoom"}))
            << place->Name();
        EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Undo"})) << place->Name();
    }
}

TEST_F(PopupMenu, ShiftF10AndTheMenuKeyOpenIt) {
    Focus(form->NameEdit);
    for (const int key : {int(Qt::Key_F10), int(Qt::Key_Menu)}) {
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier;
        // Escape closes the menu without a choice, so each round logs a lone "Popup" and the edit
        // box still has the focus at the end.
        input::WithPopupMenu([&] { input::Key(key, modifiers); },
                             [&](QMenu&) { input::Key(Qt::Key_Escape); });
    }
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup"}));
    EXPECT_TRUE(form->NameEdit->Focused());
}

TEST_F(PopupMenu, ASubMenuHoldsARadioGroup) {
    std::vector<std::string> entries;
    input::WithPopupMenu(
        [&] {
            input::Click(ControlWidget(*form), {2, 2}, Qt::RightButton);
        },
        [&](QMenu&) {
            // The submenu becomes the active popup. input::Key looks up its target anew for each
            // key, so the "2" below goes to the submenu.
            input::Type('z');
            auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(sub, nullptr);
            entries = Entries(*sub);
            input::Type('2');
        });
    EXPECT_EQ(entries, (std::vector<std::string>{"&1x (checked)", "&2x", "Zoom &In\tCtrl++"}));
    // The chosen entry takes the check mark from "1x", which had it when the submenu opened.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Zoom &2x"}));
    EXPECT_TRUE(form->Zoom2Item->Checked());
    EXPECT_FALSE(form->Zoom1Item->Checked());
}

TEST_F(PopupMenu, DisabledItemsAreDimmedAndDoNotActNeitherClickedNorByShortcut) {
    form->UndoItem->SetEnabled(false);
    std::vector<std::string> entries;
    input::WithPopupMenu(
        [&] {
            input::Click(ControlWidget(*form), {2, 2}, Qt::RightButton);
        },
        [&](QMenu& menu) {
            entries = Entries(menu);
            input::Type('u');
            // Choosing nothing may leave the menu open, so it is closed here.
            menu.close();
        });
    EXPECT_EQ(entries.at(0), "&Undo\tCtrl+Z (disabled)");
    Focus(form->OkBtn);
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    // The first "Popup" is from the opened menu, the second from Ctrl+Z: the handler runs even
    // though the item found is disabled and does not act.
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup"}));
    // OnPopup runs before a shortcut acts, so it can enable the item.
    form->onPopup = [&] { form->UndoItem->SetEnabled(true); };
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Popup", "Popup", "Undo"}));
}

TEST_F(PopupMenu, ShortcutsWorkWhateverControlHasTheFocus) {
    // Some items answer more keys than the menu shows. Redo is listed with Ctrl+Y but also takes
    // Ctrl+Shift+Z, and zooming in takes Ctrl with the equals key, with a shifted plus and with
    // the keypad plus.
    const struct {
        TWinControl* focus;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* item;
    } cases[] = {
        {form->OkBtn, Qt::Key_Z, Qt::ControlModifier, "Undo"},
        {form->DitherBox, Qt::Key_Y, Qt::ControlModifier, "Redo"},
        {form->InvertBox, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Redo"},
        {form->LevelBar, Qt::Key_C, Qt::ControlModifier, "Copy"},
        {form->Canvas, Qt::Key_Equal, Qt::ControlModifier, "ZoomIn"},
        {form->Canvas, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "ZoomIn"},
        {form->NameEdit, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "ZoomIn"},
    };
    for (const auto& c : cases) {
        form->log.clear();
        Focus(c.focus);
        input::Key(c.key, c.modifiers);
        // Comparing the whole log also shows that one key press acts once, not twice.
        EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", c.item})) << c.focus->Name();
        EXPECT_TRUE(c.focus->Focused());
    }
}

TEST_F(PopupMenu, NewShortcutsTakeEffectAtOnce) {
    Focus(form->OkBtn);
    form->CopyItem->SetShortCut(TextToShortCut("Ctrl+K"));
    input::Key(Qt::Key_C, Qt::ControlModifier);
    // Not even "Popup" is logged: a key that matches no item does not run the handler, unlike the
    // key of a disabled item.
    EXPECT_TRUE(form->log.empty());
    input::Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Popup", "Copy"}));
    // Hidden items answer no key; a form without the menu answers none.
    form->CopyItem->SetVisible(false);
    input::Key(Qt::Key_K, Qt::ControlModifier);
    form->SetPopupMenu(nullptr);
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    // The two entries are those of Ctrl+K above; neither later key added even a "Popup".
    EXPECT_EQ(form->log.size(), 2u);
}

TEST(PopupMenuInCode, AFormWithoutControlsAnswersItsShortcutsToo) {
    TForm form(Application);
    form.SetClientSize(100, 50);
    // The menu and the item are declared after the form, so they are destroyed before it.
    TPopupMenu menu(&form);
    TMenuItem item(&form);
    item.SetCaption("&Invert");
    item.SetShortCut(TextToShortCut("Ctrl+I"));
    int clicks = 0;
    item.OnClick = [&](TObject*) { ++clicks; };
    menu.Items()->Add(&item);
    form.SetPopupMenu(&menu);
    form.Show();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(form); }));
    // No control can hold the focus here, so the key has to be answered by the form's own window.
    input::Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
