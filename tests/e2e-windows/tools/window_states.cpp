// A window manager for the tests' X server that does only what ICCCM asks of
// one towards a client's top-level windows' WM_STATE: NormalState once it has
// mapped a window, WithdrawnState once the window is unmapped again. It maps
// and configures windows exactly as asked, without frames, placement or focus.
//
// Wine hands its windows to the window manager and, when a window is hidden
// and shown again, waits up to two seconds for WM_STATE to say that the
// manager has seen it go; in an X server without one, every hidden dialog
// costs those two seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace {

Atom wmState;

void SetState(Display* display, Window window, long state) {
    const long value[2] = {state, None};
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), 2);
}

// Windows that go away while a request about them is on its way are no fault.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

bool otherManager = false;
int NoteOtherManager(Display*, XErrorEvent*) {
    otherManager = true;
    return 0;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_states: cannot open the display\n");
        return 1;
    }
    wmState = XInternAtom(display, "WM_STATE", False);
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(NoteOtherManager);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (otherManager) {
        std::fprintf(stderr, "window_states: another window manager runs\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    // Ready: the caller waits for this line before it starts its clients.
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapRequest:
                XMapWindow(display, event.xmaprequest.window);
                SetState(display, event.xmaprequest.window, NormalState);
                break;
            case UnmapNotify:
                // A client that withdraws a window unmaps it, and tells the
                // root with a synthetic UnmapNotify as well.
                if (event.xunmap.event == root || event.xunmap.send_event) {
                    SetState(display, event.xunmap.window, WithdrawnState);
                }
                break;
            case ConfigureRequest: {
                const XConfigureRequestEvent& r = event.xconfigurerequest;
                XWindowChanges changes{};
                changes.x = r.x;
                changes.y = r.y;
                changes.width = r.width;
                changes.height = r.height;
                changes.border_width = r.border_width;
                changes.sibling = r.above;
                changes.stack_mode = r.detail;
                XConfigureWindow(display, r.window, static_cast<unsigned>(r.value_mask), &changes);
                break;
            }
            case CirculateRequest:
                if (event.xcirculaterequest.place == PlaceOnTop) {
                    XRaiseWindow(display, event.xcirculaterequest.window);
                } else {
                    XLowerWindow(display, event.xcirculaterequest.window);
                }
                break;
            default:
                break;
        }
        XFlush(display);
    }
}
