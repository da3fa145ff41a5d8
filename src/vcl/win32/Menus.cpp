// Implements vcl/Menus.h: TPopupMenu on a system popup menu built afresh
// from the items each time it opens, tracked with TrackPopupMenu.
#include <string>
#include <vector>

#include "vcl/Menus.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

// Appends the visible items under parent to menu; each command's identifier
// is its place in commands, counted from 1.
void Fill(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& commands) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) {
            continue;
        }
        if (item->IsLine()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT enabled = item->Enabled() ? MF_ENABLED : MF_GRAYED;
        if (item->Count() > 0) {
            HMENU sub = CreatePopupMenu();
            Fill(sub, *item, commands);
            AppendMenuA(menu, MF_POPUP | MF_STRING | enabled, reinterpret_cast<UINT_PTR>(sub),
                        item->Caption().c_str());
            continue;
        }
        std::string text = item->Caption();
        if (item->ShortCut() != scNone) {
            // Shown beside the caption; the form's own keys act on it.
            text += '\t' + ShortCutToText(item->ShortCut());
        }
        commands.push_back(item);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = MFT_STRING | (item->RadioItem() ? MFT_RADIOCHECK : 0);
        info.fState = (item->Enabled() ? MFS_ENABLED : MFS_GRAYED) |
                      (item->Checked() ? MFS_CHECKED : MFS_UNCHECKED);
        info.wID = static_cast<UINT>(commands.size());
        info.dwTypeData = text.data();
        InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    }
}

}  // namespace

TMenuItem* TPopupMenu::TrackMenu(int X, int Y) {
    std::vector<TMenuItem*> commands;
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        Raise(ReaderFault::OutOfResources);
    }
    Fill(menu, *items_, commands);
    ::HWND owner = GetActiveWindow();
    if (owner == nullptr) {
        owner = ParkingWindow();
    }
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, X, Y, 0, owner, nullptr));
    // Its sub-menus go with it.
    DestroyMenu(menu);
    return chosen >= 1 && chosen <= commands.size() ? commands[chosen - 1] : nullptr;
}

}  // namespace vcl
