// The parts of vcl/Menus.h that no toolkit touches: shortcuts and their
// names, the tree of items, checking, clicking and the choice of the item a
// shortcut names. Each windowing half shows the menu (TrackMenu).
#include "vcl/Menus.h"

#include <algorithm>
#include <cctype>

#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

namespace {

// Converts between keys, shortcuts and their text, and runs the tree of menu items that shortcuts
// and clicks act on. A shortcut is one number, with the key in the low byte and the modifier flags
// above it. A popup menu holds a root item whose children are its top items; Popup clicks the item
// TrackMenu returns, and IsShortCut the one the tree search finds. Changes to the tree, to
// visibility or to shortcuts climb to the root and raise the menu's shortCutsVersion_.
struct KeyName {
    WORD key;
    const char* name;
};

// The names of keys other than letters and digits. A key's first name is the
// one shown; the others are read too.
const KeyName kKeyNames[] = {
    {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},        {VK_RETURN, "Enter"},    {VK_RETURN, "Return"},
    {VK_ESCAPE, "Esc"},     {VK_ESCAPE, "Escape"},  {VK_SPACE, "Space"},     {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},      {VK_END, "End"},        {VK_HOME, "Home"},       {VK_LEFT, "Left"},
    {VK_UP, "Up"},          {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},       {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},     {VK_APPS, "Menu"},      {VK_OEM_PLUS, "+"},      {VK_OEM_PLUS, "="},
    {VK_OEM_MINUS, "-"},    {VK_OEM_COMMA, ","},    {VK_OEM_PERIOD, "."},    {VK_MULTIPLY, "Num *"},
    {VK_ADD, "Num +"},      {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num Del"}, {VK_DIVIDE, "Num /"},
};

const struct {
    TShortCut flag;
    const char* prefix;
} kModifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyText(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return std::string(1, static_cast<char>(key));
    }
    // The range holds 24 keys, F1 to F24.
    if (key >= VK_F1 && key <= VK_F1 + 23) {
        return Format("F%d", key - VK_F1 + 1);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
        return Format("Num %d", key - VK_NUMPAD0);
    }
    for (const KeyName& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return {};
}

bool StartsWithNoCase(const std::string& text, const std::string& head) {
    return text.size() >= head.size() &&
           AnsiLowerCase(text.substr(0, head.size())) == AnsiLowerCase(head);
}

WORD KeyOfText(const std::string& text) {
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])) != 0) {
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    const std::string lower = AnsiLowerCase(text);
    // The first pass compares the names KeyText shows, which cover function and number pad keys as
    // well. "Return" fails there, because VK_RETURN is shown as "Enter", and is found in the table
    // below.
    for (WORD key = 0; key < 0x100; ++key) {
        if (!KeyText(key).empty() && AnsiLowerCase(KeyText(key)) == lower) {
            return key;
        }
    }
    for (const KeyName& entry : kKeyNames) {
        if (AnsiLowerCase(entry.name) == lower) {
            return entry.key;
        }
    }
    // 0 stands for no key; KeyText has no name for it, so the search above cannot return it as a
    // match.
    return 0;
}

}  // namespace

TShortCut ShortCut(WORD Key, TShiftState Shift) {
    // A key beyond the low byte would run into the modifier flags.
    if ((Key & 0xFF00) != 0) {
        return scNone;
    }
    TShortCut result = Key;
    if ((Shift & ssShift) != 0) {
        result |= scShift;
    }
    if ((Shift & ssCtrl) != 0) {
        result |= scCtrl;
    }
    if ((Shift & ssAlt) != 0) {
        result |= scAlt;
    }
    return result;
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
    Key = static_cast<WORD>(ShortCut & 0xFF);
    Shift = 0;
    if ((ShortCut & scShift) != 0) {
        Shift |= ssShift;
    }
    if ((ShortCut & scCtrl) != 0) {
        Shift |= ssCtrl;
    }
    if ((ShortCut & scAlt) != 0) {
        Shift |= ssAlt;
    }
}

std::string ShortCutToText(TShortCut ShortCut) {
    const std::string key = KeyText(static_cast<WORD>(ShortCut & 0xFF));
    // A key without a name gives empty text, even with modifiers set.
    if (key.empty()) {
        return {};
    }
    std::string text;
    // Picked by position so that Ctrl comes before Shift and Alt, as in "Ctrl+Shift+A"; reordering
    // kModifiers changes this text.
    for (const auto& modifier : {kModifiers[1], kModifiers[0], kModifiers[2]}) {
        if ((ShortCut & modifier.flag) != 0) {
            text += modifier.prefix;
        }
    }
    return text + key;
}

TShortCut TextToShortCut(const std::string& Text) {
    std::string rest = Text;
    TShortCut modifiers = 0;
    // Passes repeat until one finds no prefix, so the modifiers may come in any order. For
    // "Alt+Ctrl+Del" the first pass takes off "Alt+", the second "Ctrl+", and the third leaves
    // "Del" as the key.
    for (bool found = true; found;) {
        found = false;
        for (const auto& modifier : kModifiers) {
            const std::string prefix = modifier.prefix;
            // The text has to be longer than the prefix, so that something is left for the key:
            // "Ctrl++" becomes "+".
            if (rest.size() > prefix.size() && StartsWithNoCase(rest, prefix)) {
                modifiers |= modifier.flag;
                rest.erase(0, prefix.size());
                found = true;
            }
        }
    }
    const WORD key = KeyOfText(rest);
    return key == 0 ? scNone : static_cast<TShortCut>(key | modifiers);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // Leaving the parent's list keeps it from holding a pointer to a destroyed item. The children
    // are only detached, not deleted, and must not keep a pointer to this item either.
    if (parent_ != nullptr) {
        parent_->Remove(this);
    }
    for (TMenuItem* item : items_) {
        item->parent_ = nullptr;
    }
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
}

void TMenuItem::SetVisible(bool value) {
    visible_ = value;
    ShortCutsChanged();
}

void TMenuItem::SetChecked(bool value) {
    checked_ = value;
    // The radio state and group at the time of the call decide, so a description has to give
    // RadioItem and GroupIndex before Checked for the siblings to be turned off.
    if (value && radioItem_) {
        TurnSiblingsOff();
    }
}

void TMenuItem::TurnSiblingsOff() {
    if (parent_ == nullptr) {
        return;
    }
    for (TMenuItem* sibling : parent_->items_) {
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) {
            sibling->checked_ = false;
        }
    }
}

void TMenuItem::SetShortCut(TShortCut value) {
    shortCut_ = value;
    ShortCutsChanged();
}

void TMenuItem::SetSecondaryShortCuts(std::vector<TShortCut> value) {
    secondaryShortCuts_ = std::move(value);
    ShortCutsChanged();
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (Item == nullptr || Item == this) {
        return;
    }
    // An item is in one list at a time, so it leaves its old parent first.
    if (Item->parent_ != nullptr) {
        Item->parent_->Remove(Item);
    }
    // Clamped only after the removal, which may have shortened this very list: adding an item
    // again to its own list of three asks for index 3, but two items remain and it goes in at 2.
    Index = std::clamp(Index, 0, Count());
    items_.insert(items_.begin() + Index, Item);
    Item->parent_ = this;
    ShortCutsChanged();
}

void TMenuItem::Remove(TMenuItem* Item) {
    const auto it = std::find(items_.begin(), items_.end(), Item);
    if (it == items_.end()) {
        return;
    }
    items_.erase(it);
    Item->parent_ = nullptr;
    ShortCutsChanged();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    const auto it = std::find(items_.begin(), items_.end(), Item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Click() {
    // A disabled item anywhere on the way up to the root stops the click, before any check mark
    // changes.
    for (const TMenuItem* item = this; item != nullptr; item = item->parent_) {
        if (!item->enabled_) {
            return;
        }
    }
    // The check mark changes before OnClick, so the handler sees the new state. A radio item stays
    // checked when clicked again.
    if (autoCheck_) {
        SetChecked(radioItem_ ? true : !checked_);
    }
    if (OnClick) {
        OnClick(this);
    }
}

TMenuItem* TMenuItem::FindShortCut(TShortCut value) {
    for (TMenuItem* item : items_) {
        // A hidden item is passed over together with everything below it. Disabled items are still
        // found; Click turns them down.
        if (!item->visible_) {
            continue;
        }
        const auto& others = item->secondaryShortCuts_;
        if (item->shortCut_ == value ||
            std::find(others.begin(), others.end(), value) != others.end()) {
            return item;
        }
        if (TMenuItem* found = item->FindShortCut(value)) {
            return found;
        }
    }
    return nullptr;
}

void TMenuItem::ShortCutsChanged() {
    const TMenuItem* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    // Only a popup menu's root has menu_ set, so changes in a tree that hangs on no menu are not
    // counted.
    if (top->menu_ != nullptr) {
        ++top->menu_->shortCutsVersion_;
    }
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* item = dynamic_cast<TMenuItem*>(Value)) {
        item->Add(this);
    } else if (auto* menu = dynamic_cast<TPopupMenu*>(Value)) {
        menu->Items()->Add(this);
    }
}

namespace {

TShortCut ToShortCut(const TFormValue& value) {
    // An integer is taken as the finished shortcut number, whereas text has to name a key.
    if (value.kind == TFormValue::Integer) {
        const int number = ToInt(value);
        if (number < 0 || number > 0xFFFF) {
            throw EReadError("Invalid property value");
        }
        return static_cast<TShortCut>(number);
    }
    const TShortCut shortCut = TextToShortCut(ToString(value));
    if (shortCut == scNone) {
        throw EReadError("Invalid property value");
    }
    return shortCut;
}

}  // namespace

bool TMenuItem::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
    } else if (name == "Enabled") {
        SetEnabled(ToBool(value));
    } else if (name == "Visible") {
        SetVisible(ToBool(value));
    } else if (name == "Checked") {
        SetChecked(ToBool(value));
    } else if (name == "RadioItem") {
        SetRadioItem(ToBool(value));
    } else if (name == "GroupIndex") {
        SetGroupIndex(ToInt(value));
    } else if (name == "AutoCheck") {
        SetAutoCheck(ToBool(value));
    } else if (name == "ShortCut") {
        SetShortCut(ToShortCut(value));
    } else if (name == "SecondaryShortCuts") {
        std::vector<TShortCut> shortCuts;
        for (const std::string& text : ToStrings(value)) {
            TFormValue one;
            one.kind = TFormValue::String;
            one.text = text;
            // Each string goes through the same check as a single shortcut; a bad one throws
            // before the item's list is replaced.
            shortCuts.push_back(ToShortCut(one));
        }
        SetSecondaryShortCuts(std::move(shortCuts));
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

bool TMenuItem::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        BindHandler(OnClick, handler);
        return true;
    }
    return TComponent::SetEvent(name, handler);
}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

// Destroying the root sets parent_ to null in the top items, so those that outlive the menu do not
// call a parent that is gone.
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int X, int Y) {
    // OnPopup runs first, so that the handler can still change the items before they are shown.
    if (OnPopup) {
        OnPopup(this);
    }
    if (TMenuItem* chosen = TrackMenu(X, Y)) {
        chosen->Click();
    }
}

bool TPopupMenu::IsShortCut(TShortCut ShortCut) {
    // Items that hold scNone as their shortcut would match it, so it is turned away first. OnPopup
    // does not run for a shortcut that no item has.
    if (ShortCut == scNone || items_->FindShortCut(ShortCut) == nullptr) {
        return false;
    }
    if (OnPopup) {
        OnPopup(this);
    }
    // OnPopup may have changed the items: the item is looked for again.
    if (TMenuItem* item = items_->FindShortCut(ShortCut)) {
        item->Click();
    }
    // The key counts as used even when OnPopup took the item away or the item is disabled and
    // Click did nothing.
    return true;
}

bool TPopupMenu::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnPopup") {
        BindHandler(OnPopup, handler);
        return true;
    }
    return TComponent::SetEvent(name, handler);
}

}  // namespace vcl
