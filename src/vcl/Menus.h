// Menus: popup menus, their items and the shortcuts that choose items from
// the keyboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

// A key with the modifiers held: the virtual-key code in the low byte, and
// scShift, scCtrl and scAlt. 0 is no shortcut.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// The shortcut of Key with the ssShift, ssCtrl and ssAlt of Shift.
TShortCut ShortCut(WORD Key, TShiftState Shift);
// The key and the shift state of a shortcut.
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Ctrl+Shift+Z", "Ctrl++", "Num -", "Shift+F10"; empty for scNone.
std::string ShortCutToText(TShortCut ShortCut);
// The shortcut a text of ShortCutToText names (letters in any case, "Ctrl+="
// too); scNone for a text that names none.
TShortCut TextToShortCut(const std::string& Text);

class TPopupMenu;

// One entry of a menu: a command, a separator (Caption "-") or, with items of
// its own, a sub-menu. An item is owned like any component, by its owner; its
// parent item only lists it, and destroying an item takes it out of its parent.
class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    // '&' marks the letter that chooses the item while its menu is open.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }

    // A disabled item is shown dimmed, and neither a click nor a shortcut runs it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the radio items of its group beside it.
    void SetChecked(bool value);
    // Shown with a round mark; the items with one GroupIndex under one parent
    // form a group of which one at most is checked.
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value) { radioItem_ = value; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    // Whether a click checks the item (a radio item) or toggles it.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value) { autoCheck_ = value; }

    // The key that chooses the item from anywhere in the form, shown beside
    // its caption; further keys that choose it too, not shown.
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    const std::vector<TShortCut>& SecondaryShortCuts() const { return secondaryShortCuts_; }
    void SetSecondaryShortCuts(std::vector<TShortCut> value);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int Index) const { return items_.at(static_cast<std::size_t>(Index)); }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    int IndexOf(const TMenuItem* Item) const;

    // Runs OnClick, after checking the item when AutoCheck asks for it; does
    // nothing while the item or a parent is disabled.
    virtual void Click();
    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;
    // An item read inside a popup menu or another item joins its items.
    void SetParentComponent(TComponent* Value) override;

  private:
    friend class TPopupMenu;
    // The item that answers the shortcut among this one and those under it,
    // visible ones only; null when none does.
    TMenuItem* FindShortCut(TShortCut value);
    void TurnSiblingsOff();
    // Counts a change of the keys the menu answers (for the windowing half).
    void ShortCutsChanged();

    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
    TShortCut shortCut_ = scNone;
    std::vector<TShortCut> secondaryShortCuts_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TPopupMenu* menu_ = nullptr;  // set on a menu's top item only
};

// A menu that opens where it is asked to: a form's popup menu opens on a
// right click in the form, on Shift+F10 and on the Menu key, and its items'
// shortcuts work from anywhere in the form.
class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }

    // The menu's top item: its items are the menu's entries.
    TMenuItem* Items() const { return items_.get(); }

    // Runs OnPopup and opens the menu at (X, Y) on the screen, in the
    // desktop's pixels. Returns once the menu has closed; the item chosen has
    // been clicked by then.
    void Popup(int X, int Y);
    // Whether the key is a shortcut of one of the menu's visible items; if so
    // it runs OnPopup first (so the app brings Enabled up to date) and then
    // clicks the item, which acts when it is enabled.
    bool IsShortCut(TShortCut ShortCut);

    // Runs before the menu opens and before a shortcut acts: the place to
    // bring the items' Enabled and Checked up to date.
    TNotifyEvent OnPopup;

    // Grows with every change of the shortcuts the menu answers, so that a
    // windowing half knows when to register its keys again.
    std::uint64_t ShortCutsVersion() const { return shortCutsVersion_; }

    bool SetEvent(const std::string& name, const std::any& handler) override;

  private:
    friend class TMenuItem;
    // Each windowing half defines this one: shows the menu and answers the
    // item chosen, or null.
    TMenuItem* TrackMenu(int X, int Y);

    std::unique_ptr<TMenuItem> items_;
    std::uint64_t shortCutsVersion_ = 0;
};

}  // namespace vcl
