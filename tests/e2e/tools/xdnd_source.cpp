// A drag source for end-to-end tests: drags local files onto a window through
// the X drag-and-drop protocol (XdndEnter, XdndPosition, XdndStatus, XdndDrop,
// XdndFinished, with the files offered as a text/uri-list selection), the way a
// desktop file manager does.
//
//   xdnd_source WINDOW-ID FILE...
//
// Exit code: 0 when the target took the drop, 2 when it refused the drag,
// 1 on any other failure (bad arguments, no display, no answer in time).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Highest XDND version offered. main settles on the lower of this and the target's own, so a
// target at 4 is spoken to in 4 and one at 6 in 5.
constexpr long kMaxVersion = 5;
// Limit for one AwaitMessage call, not for the run: the waits for XdndStatus and XdndFinished each
// get the full time.
constexpr auto kAnswerTime = std::chrono::seconds(15);

// Interned once per connection and handed to the helpers. Passing False creates an atom nobody has
// used yet, so a target's missing support shows in its XdndAware property, not here.
struct Atoms {
    Atom aware, enter, position, status, leave, drop, finished, selection, actionCopy, uriList;
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)),
          enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)),
          status(XInternAtom(d, "XdndStatus", False)),
          leave(XInternAtom(d, "XdndLeave", False)),
          drop(XInternAtom(d, "XdndDrop", False)),
          finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)),
          actionCopy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)) {}
};

// The text/uri-list of the files: one file:// URL a line, reserved bytes escaped.
std::string UriList(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& file : files) {
        list += "file://";
        for (unsigned char c : file) {
            // The slash stays plain because it separates path parts. Bytes outside ASCII are
            // escaped one by one, so a UTF-8 é (C3 A9) becomes %C3%A9; the unsigned type keeps
            // such a byte from printing as a negative number.
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                               (c >= '0' && c <= '9') || std::strchr("/-_.~", c) != nullptr;
            if (plain) {
                list += static_cast<char>(c);
            } else {
                // Holds the percent sign, two hex digits and the terminator.
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                list += escaped;
            }
        }
        list += "\r\n";
    }
    return list;
}

// The protocol version the target speaks, or 0 when it takes no drops.
long AwareVersion(Display* display, Window target, const Atoms& atoms) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long version = 0;
    // Asks for a single 32-bit item of whatever type; a missing property or one of another format
    // leaves the version at 0.
    if (XGetWindowProperty(display, target, atoms.aware, 0, 1, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Xlib hands out format 32 items as longs, even where a long has 64 bits.
        version = *reinterpret_cast<long*>(data);
    }
    // Xlib can allocate a buffer for an empty property too, so it is freed whether or not the
    // checks above passed.
    if (data != nullptr) {
        XFree(data);
    }
    return version;
}

// A server timestamp, read from a property change on our own window.
Time ServerTime(Display* display, Window own) {
    // Has to come before the change below; otherwise no event would be reported and XWindowEvent
    // would block forever.
    XSelectInput(display, own, PropertyChangeMask);
    const Atom stamp = XInternAtom(display, "XDND_SOURCE_TIME", False);
    // Appending zero bytes alters nothing, yet the server still sends a PropertyNotify with its
    // time.
    XChangeProperty(display, own, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void SendClientMessage(Display* display, Window target, Atom type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    // With an empty event mask the server delivers the event to the client that created the target
    // window.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Hands the uri list to whoever asks for our selection.
void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const Atoms& atoms, const std::string& list) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // No property means refusal. It stays so for any target but text/uri-list, and for a request
    // that names no property.
    reply.xselection.property = 0;
    if (request.target == atoms.uriList && request.property != 0) {
        // The data must be in place before the notification goes out, since the requestor reads
        // the property on receiving it.
        XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Serves selection requests until a client message of that type arrives for
// our window; false when none comes in time.
bool AwaitMessage(Display* display, Window own, Atom type, const Atoms& atoms,
                  const std::string& list, XClientMessageEvent& answer) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    while (std::chrono::steady_clock::now() < deadline) {
        // Empties Xlib's own queue before polling: events already read from the socket would not
        // wake poll.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) {
                // The target may fetch the list while the drag hovers or after the drop, so both
                // waits serve it.
                AnswerSelectionRequest(display, event.xselectionrequest, atoms, list);
            } else if (event.type == ClientMessage && event.xclient.window == own &&
                       event.xclient.message_type == type) {
                // Later events stay queued for the next call. Messages of another type are
                // dropped, such as a repeated XdndStatus during the wait for XdndFinished.
                answer = event.xclient;
                return true;
            }
        }
        pollfd fd{XConnectionNumber(display), POLLIN, 0};
        // Wakes at least every 100 ms so that the deadline is checked even when the target stays
        // silent.
        poll(&fd, 1, 100);
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID FILE...\n", argv[0]);
        return 1;
    }
    // Base 0 takes decimal as well as 0x-prefixed window ids.
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const std::vector<std::string> files(argv + 2, argv + argc);
    const std::string list = UriList(files);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdnd_source: cannot open the display\n");
        return 1;
    }
    const Atoms atoms(display);
    const Window root = XDefaultRootWindow(display);
    // Never mapped: it only gives the drag an identity, owning the selection and receiving the
    // target's answers.
    const Window own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const long theirs = AwareVersion(display, target, atoms);
    if (theirs < 3) {
        std::fprintf(stderr, "xdnd_source: the window is not XdndAware\n");
        return 2;
    }
    const long version = theirs < kMaxVersion ? theirs : kMaxVersion;
    const Time time = ServerTime(display, own);
    // Ownership comes before XdndEnter, because the target may ask for the list as soon as it
    // hears of the drag.
    XSetSelectionOwner(display, atoms.selection, own, time);

    // The middle of the target window, or the point XDND_AT ("X,Y" in the
    // window) names, in root coordinates.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, target, &attributes);
    int atX = attributes.width / 2;
    int atY = attributes.height / 2;
    if (const char* at = std::getenv("XDND_AT")) {
        std::sscanf(at, "%d,%d", &atX, &atY);
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, target, root, atX, atY, &x, &y, &child);

    const long sourceId = static_cast<long>(own);
    // The version sits in the top byte, 5 giving 0x05000000. The clear lowest bit says that the
    // message itself lists all types, here just one.
    SendClientMessage(display, target, atoms.enter,
                      {sourceId, version << 24, static_cast<long>(atoms.uriList), 0, 0});
    // Root x goes in the upper 16 bits and y in the lower: (320, 240) is sent as 0x014000F0.
    SendClientMessage(display, target, atoms.position,
                      {sourceId, 0, (static_cast<long>(x) << 16) | y, static_cast<long>(time),
                       static_cast<long>(atoms.actionCopy)});

    XClientMessageEvent answer{};
    if (!AwaitMessage(display, own, atoms.status, atoms, list, answer)) {
        std::fprintf(stderr, "xdnd_source: no XdndStatus in time\n");
        return 1;
    }
    // Bit 0 of the status says whether the target would take a drop at this point. If not,
    // XdndLeave ends the drag on its side.
    if ((answer.data.l[1] & 1) == 0) {
        SendClientMessage(display, target, atoms.leave, {sourceId, 0, 0, 0, 0});
        std::fprintf(stderr, "xdnd_source: the window refused the drag\n");
        XCloseDisplay(display);
        return 2;
    }

    // The connection must stay open until XdndFinished, as the target may still be fetching the
    // list from our window.
    SendClientMessage(display, target, atoms.drop, {sourceId, 0, static_cast<long>(time), 0, 0});
    if (!AwaitMessage(display, own, atoms.finished, atoms, list, answer)) {
        std::fprintf(stderr, "xdnd_source: no XdndFinished in time\n");
        return 1;
    }
    // Before version 5 XdndFinished carries no success flag, so its arrival alone counts as taken.
    const bool taken = version < 5 || (answer.data.l[1] & 1) != 0;
    XCloseDisplay(display);
    if (!taken) {
        std::fprintf(stderr, "xdnd_source: the window did not take the drop\n");
        return 2;
    }
    return 0;
}
