/*
 * Answers the modal dialogs that a blocking call opens on its own thread, following a queue of
 * steps prepared beforehand. Run starts a timer whose ticks are dispatched by the dialog's own
 * message loop while the call is blocked, and each tick offers a dialog that takes input to the
 * first step. A step either records a message box and presses a named button, or lets an action
 * work on the dialog until it returns true. Steps must be queued before Run, in the order the
 * dialogs will appear. The free functions at the end read and operate dialogs, mainly through
 * their control ids.
 */
#include "ModalBoxes.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "vcl/win32/PicturePreview.h"

namespace {

// Measured from the start of Run or from the last answered step, not from the moment the dialog
// appeared.
constexpr DWORD kPatienceMs = 30000;
// A timer callback gets no pointer of the caller's, so Tick finds the running answerer here.
ModalAnswerer* active = nullptr;

// Turns a caption such as "&Yes" into "Yes", so steps can name buttons without their access keys.
std::string WithoutAmpersands(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The dialogs of this thread that take input now, newest first.
std::vector<HWND> InputDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            // #32770 is the window class of dialogs and message boxes. A dialog that has a modal
            // box open above it is disabled and so is left out.
            if (ClassOf(window) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// Posts both commands because a dialog may respond to only one of them.
void Close(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

HWND FileNameBox(HWND dialog) {
    // The combo box is preferred; a dialog without one has the plain edit control instead.
    if (HWND combo = GetDlgItem(dialog, cmb13)) {
        return combo;
    }
    return GetDlgItem(dialog, edt1);
}

HWND PreviewChild(HWND dialog) {
    for (HWND child = FindWindowExA(dialog, nullptr, "#32770", nullptr); child != nullptr;
         child = FindWindowExA(dialog, child, "#32770", nullptr)) {
        // Other child dialogs can have the same class, so the preview is recognised by its label
        // control.
        if (GetDlgItem(child, vcl::kPreviewLabelId) != nullptr) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

ModalAnswerer& ModalAnswerer::Press(const std::string& button) {
    steps_.push_back({false, button, {}});
    return *this;
}

ModalAnswerer& ModalAnswerer::Dialog(DialogAction action) {
    steps_.push_back({true, {}, std::move(action)});
    return *this;
}

void ModalAnswerer::Run(const std::function<void()>& call) {
    // Kept so that a Run inside another Run's call can hand the ticks back to the outer answerer.
    ModalAnswerer* outer = active;
    active = this;
    lastProgress_ = GetTickCount();
    // Without a window the system chooses the timer's id, and KillTimer needs that returned value.
    // Ticks arrive only while call dispatches messages.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &ModalAnswerer::Tick);
    call();
    KillTimer(nullptr, timer);
    active = outer;
    // Steps left over mean that call returned without opening every dialog the test had announced.
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " expected dialog(s) did not appear";
}

void CALLBACK ModalAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (active != nullptr) {
        active->Poll();
    }
}

void ModalAnswerer::Poll() {
    HWND dialog = nullptr;
    // A dialog whose action returned false is kept, so the action meets the same window on the
    // next tick. Once it is gone or disabled, another one is looked for.
    if (current_ != nullptr && IsWindow(current_) && IsWindowEnabled(current_)) {
        dialog = current_;
    } else {
        current_ = nullptr;
        for (HWND candidate : InputDialogs()) {
            // An answered dialog stays on screen until its posted command is handled. Skipping it
            // keeps the next step from being spent on it.
            if (answered_.count(candidate) == 0) {
                dialog = candidate;
                break;
            }
        }
    }
    if (dialog == nullptr) {
        return;
    }
    if (steps_.empty()) {
        ADD_FAILURE() << "an unexpected dialog appeared: \"" << WindowText(dialog) << "\"";
        answered_.insert(dialog);
        // Closed after the failure is noted, since the call inside Run would otherwise stay
        // blocked.
        Close(dialog);
        return;
    }
    // The unsigned difference stays right when the tick count wraps round to zero.
    if (GetTickCount() - lastProgress_ > kPatienceMs) {
        ADD_FAILURE() << "a dialog was not answered in time: \"" << WindowText(dialog) << "\"";
        // The step is dropped, so later steps still meet their own dialogs and Run does not report
        // this one again.
        steps_.pop_front();
        answered_.insert(dialog);
        Close(dialog);
        return;
    }
    Step& step = steps_.front();
    if (step.isDialog) {
        current_ = dialog;
        // False means not finished: the step stays first in the queue and is tried again on the
        // next tick.
        if (!step.action(dialog)) {
            return;
        }
        current_ = nullptr;
    } else {
        // Read before the button is pressed, while the box and its controls still exist.
        BoxRecord record = ReadBox(dialog);
        boxes_.push_back(record);
        HWND button = nullptr;
        for (HWND child = FindWindowExA(dialog, nullptr, "Button", nullptr); child != nullptr;
             child = FindWindowExA(dialog, child, "Button", nullptr)) {
            if (WithoutAmpersands(WindowText(child)) == step.button) {
                button = child;
            }
        }
        if (button == nullptr) {
            ADD_FAILURE() << "the box has no button \"" << step.button << "\"";
            Close(dialog);
        } else {
            // Posted rather than sent, so the bookkeeping below is done before the box handles the
            // press.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        }
    }
    answered_.insert(dialog);
    steps_.pop_front();
    lastProgress_ = GetTickCount();
}

std::string WindowText(HWND window) {
    // One more than the length, for the null that GetWindowTextA writes. A caption of 5 characters
    // gets 6 and is cut back to the 5 copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? WindowText(item) : std::string();
}

BoxRecord ReadBox(HWND box) {
    BoxRecord record;
    record.title = WindowText(box);
    // The message box's text is its static control 0xFFFF; its icon is
    // control 0x14 on Windows and stc1 under Wine.
    record.text = ItemText(box, 0xFFFF);
    for (const int id : {0x14, stc1}) {
        HWND icon = GetDlgItem(box, id);
        // An icon control counts only if it is visible and really holds an icon, since its mere
        // presence proves nothing.
        if (icon != nullptr && IsWindowVisible(icon) &&
            SendMessageA(icon, STM_GETICON, 0, 0) != 0) {
            record.anyIcon = true;
        }
    }
    for (HWND child = FindWindowExA(box, nullptr, "Button", nullptr); child != nullptr;
         child = FindWindowExA(box, child, "Button", nullptr)) {
        if (IsWindowVisible(child)) {
            record.buttons.push_back(WithoutAmpersands(WindowText(child)));
        }
    }
    return record;
}

void TypeFileName(HWND dialog, const std::string& text) {
    SetWindowTextA(FileNameBox(dialog), text.c_str());
}

std::string FileNameText(HWND dialog) {
    return WindowText(FileNameBox(dialog));
}

std::vector<std::string> FilterTexts(HWND dialog) {
    std::vector<std::string> texts;
    HWND combo = GetDlgItem(dialog, cmb1);
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

int CurrentFilter(HWND dialog) {
    // Counts from zero; the combo box answers -1 when nothing is selected.
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, cmb1), CB_GETCURSEL, 0, 0));
}

void ChooseFilter(HWND dialog, int index) {
    HWND combo = GetDlgItem(dialog, cmb1);
    // CB_SETCURSEL changes the selection without notifying the dialog, which is why the
    // notifications have to follow.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // What the list sends when a person picks an entry.
    for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification),
                     reinterpret_cast<LPARAM>(combo));
    }
}

void Accept(HWND dialog) {
    // Posted, so an action can call this and return true before the dialog begins to close.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void Cancel(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

bool SelectListed(HWND dialog, const std::string& name) {
    HWND view = FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr);
    // The file list is a child of the shell view, not of the dialog, so it takes two searches to
    // reach.
    HWND list = view != nullptr ? FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
    if (list == nullptr) {
        return false;
    }
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = name.c_str();
    // Starting at -1 searches from the first entry, and LVFI_STRING asks for the whole name. A
    // negative result means that it is not listed.
    const auto index = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(&find)));
    if (index < 0) {
        return false;
    }
    LVITEMA item{};
    // The mask names the bits to change; other state bits of the entry stay as they are.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    return true;
}

std::string PreviewLabel(HWND dialog) {
    HWND child = PreviewChild(dialog);
    // Without a preview the text is empty, the same as for an empty label.
    return child != nullptr ? ItemText(child, vcl::kPreviewLabelId) : std::string();
}

std::string PreviewPaneText(HWND dialog) {
    HWND child = PreviewChild(dialog);
    return child != nullptr ? ItemText(child, vcl::kPreviewPaneId) : std::string();
}
