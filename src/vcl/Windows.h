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
