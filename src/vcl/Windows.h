// Window handles, messages and window procedures, the way the drop component
// and other low-level code see a window. No Qt in this header; each windowing
// half defines every function of it.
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
using WORD = std::uint16_t;

// A message as a window procedure sees it.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr int GWL_WNDPROC = -4;
constexpr UINT WM_DROPFILES = 0x233;

// A member function that handles a message and leaves its answer in Result.
using TWndMethod = std::function<void(TMessage& Message)>;

// A window procedure value is a 32-bit number naming a procedure the layer
// holds. Every call with a handle that names no live window (null, or a
// window since destroyed) fails without effect and answers 0.
LONG GetWindowLongA(HWND Wnd, int Index);
// Replaces the window's procedure and answers the one it replaced.
LONG SetWindowLongA(HWND Wnd, int Index, LONG NewLong);
// Calls the procedure with the message; 0 for a procedure that was freed.
LRESULT CallWindowProcA(LONG WndProc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Sends a message through the window's current procedure and returns its result.
LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
bool IsWindow(HWND Wnd);

// A procedure that calls Method with a TMessage holding the message, its two
// parameters and a Result of 0, and answers the Result Method left.
LONG MakeObjectInstance(TWndMethod Method);
void FreeObjectInstance(LONG ObjectInstance);

// Virtual-key codes: the keys that key events report and shortcuts name.
// Letters and digits are their upper-case ASCII codes ('A', '0').
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;  // Alt
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;  // Page Up
constexpr WORD VK_NEXT = 0x22;   // Page Down
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_APPS = 0x5D;  // the Menu key
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;  // + on the numeric keypad
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_OEM_PLUS = 0xBB;  // the main keyboard's = and + key
constexpr WORD VK_OEM_COMMA = 0xBC;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr WORD VK_OEM_PERIOD = 0xBE;

// Dropped files. A window registered with DragAcceptFiles takes drags of
// local files from the desktop and gets a WM_DROPFILES for each drop, its
// WParam a drop handle, after the drag source has been answered.
using HDROP = WPARAM;
void DragAcceptFiles(HWND Wnd, bool Accept);
// With File 0xFFFFFFFF: the number of files. With a file index and no
// buffer: the length of its full path without the terminating zero. With a
// buffer: the path copied into it, cut to Size - 1 bytes and zero-terminated,
// answering the bytes copied. 0 for an unknown index or a released drop.
UINT DragQueryFileA(HDROP Drop, UINT File, char* Buffer, UINT Size);
// Releases the drop; its handle is unknown from then on.
void DragFinish(HDROP Drop);

}  // namespace vcl
