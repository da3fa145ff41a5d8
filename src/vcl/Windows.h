// Window handles, messages and window procedures, the way the drop component
// and other low-level code see a window. No Qt in this header.
#pragma once

#include <cstdint>
#include <functional>

namespace vcl {

struct TWindowRecord;
using HWND = TWindowRecord*;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A message as a window procedure sees it.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr int GWL_WNDPROC = -4;
constexpr UINT WM_DROPFILES = 0x233;

// A window procedure value is a 32-bit number naming a procedure the layer holds.
using TWndMethod = std::function<void(TMessage& Message)>;

LONG GetWindowLongA(HWND Wnd, int Index);
LONG SetWindowLongA(HWND Wnd, int Index, LONG NewLong);
LRESULT CallWindowProcA(LONG WndProc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Sends a message through the window's current procedure and returns its result.
LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
bool IsWindow(HWND Wnd);

// A procedure that calls Method with the message and answers its Result.
LONG MakeObjectInstance(TWndMethod Method);
void FreeObjectInstance(LONG ObjectInstance);

// Dropped files.
using HDROP = WPARAM;
void DragAcceptFiles(HWND Wnd, bool Accept);
UINT DragQueryFileA(HDROP Drop, UINT File, char* Buffer, UINT Size);
void DragFinish(HDROP Drop);

}  // namespace vcl
