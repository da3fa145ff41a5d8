// Keys, clicks and modal forms driven as a person drives them, for the
// Windows windowing tests: keys through SendInput, as the keyboard sends
// them, to the window that has the focus; mouse buttons as the messages the
// system sends a window; and a thread timer that acts once a modal form or a
// popup menu is open.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

namespace input {

// Serves messages until condition holds or timeoutMs passes; answers whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        vcl::Application->ProcessMessages();
    }
    return true;
}

// Serves what is waiting now, input included.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        vcl::Application->ProcessMessages();
    }
}

inline INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Presses and releases key with the modifiers of shift held, then serves
// the messages it makes.
inline void Key(WORD key, vcl::TShiftState shift = 0) {
    std::vector<INPUT> inputs;
    std::vector<WORD> modifiers;
    if ((shift & vcl::ssCtrl) != 0) {
        modifiers.push_back(vcl::VK_CONTROL);
    }
    if ((shift & vcl::ssShift) != 0) {
        modifiers.push_back(vcl::VK_SHIFT);
    }
    if ((shift & vcl::ssAlt) != 0) {
        modifiers.push_back(vcl::VK_MENU);
    }
    for (WORD modifier : modifiers) {
        inputs.push_back(KeyInput(modifier, false));
    }
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        inputs.push_back(KeyInput(*it, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

// The two halves of a message parameter.
inline LPARAM PairParam(int low, int high) {
    return MAKELPARAM(low, high);
}

// A mouse message as the system sends it to the window, at point of its client area.
inline void Mouse(HWND window, UINT msg, POINT point, WPARAM keys) {
    SendMessageA(window, msg, keys, MAKELPARAM(point.x, point.y));
}

// A click of the right button on the window: the system's default handling
// of its release asks for a context menu.
inline void RightClick(HWND window, POINT point) {
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// The open popup menu's window, or null.
inline HWND OpenMenu() {
    HWND menu = FindWindowA("#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// The entries of a menu: "" for a line, with " (disabled)" and " (checked)".
inline std::vector<std::string> Entries(HMENU menu) {
    std::vector<std::string> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            entries.emplace_back();
            continue;
        }
        std::string entry = text;
        if ((state & MF_GRAYED) != 0) {
            entry += " (disabled)";
        }
        if ((state & MF_CHECKED) != 0) {
            entry += " (checked)";
        }
        entries.push_back(entry);
    }
    return entries;
}

// Runs whenOpen from a thread timer once condition holds, while call runs
// (in a modal loop of its own); fails the test when it never does.
class WhenOpen {
  public:
    WhenOpen(std::function<bool()> condition, std::function<void()> action)
        : condition_(std::move(condition)), action_(std::move(action)) {}

    void Run(const std::function<void()>& call) {
        active() = this;
        start_ = GetTickCount();
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &WhenOpen::Tick);
        call();
        KillTimer(nullptr, timer);
        active() = nullptr;
        EXPECT_TRUE(done_) << "what was to open did not";
    }

  private:
    static WhenOpen*& active() {
        static WhenOpen* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WhenOpen* self = active();
        if (self == nullptr || self->done_ || self->busy_) {
            return;
        }
        if (self->condition_()) {
            self->busy_ = true;
            self->done_ = true;
            self->action_();
            self->busy_ = false;
        } else if (GetTickCount() - self->start_ > 10000) {
            self->done_ = true;
            ADD_FAILURE() << "timed out";
            if (HWND menu = OpenMenu()) {
                PostMessageA(menu, WM_KEYDOWN, vcl::VK_ESCAPE, 0);
            }
        }
    }

    std::function<bool()> condition_;
    std::function<void()> action_;
    DWORD start_ = 0;
    bool done_ = false;
    bool busy_ = false;
};

// Runs call; once a popup menu is open, action with its menu.
inline void WithPopupMenu(const std::function<void()>& call,
                          const std::function<void(HMENU)>& action) {
    WhenOpen([] { return OpenMenu() != nullptr; },
             [&] {
                 const auto menu =
                     reinterpret_cast<HMENU>(SendMessageA(OpenMenu(), MN_GETHMENU, 0, 0));
                 action(menu);
             })
        .Run(call);
}

// Shows form modally; once it is the active window, action drives it.
inline vcl::TModalResult RunModal(vcl::TForm& form, const std::function<void()>& action) {
    vcl::TModalResult result = vcl::mrNone;
    WhenOpen(
        [&] {
            HWND window = vcl::TWidgetRef::Of(form);
            return window != nullptr && IsWindowVisible(window) && GetActiveWindow() == window &&
                   GetFocus() != nullptr;
        },
        action)
        .Run([&] { result = form.ShowModal(); });
    return result;
}

}  // namespace input
