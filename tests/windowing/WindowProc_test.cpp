// Window handles and procedures: every Qt event of a windowed control passes
// through the window's current procedure, which can be read, replaced and
// chained, and stale handles fail without effect.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <vector>

#include "vcl/Windows.h"
#include "vcl/qt/WindowRecord.h"

using namespace vcl;

namespace {

// Counts the events that reach the widget's own handling.
class CountingWidget : public QWidget {
  public:
    // Goes up only for events that get past the window's procedures, so comparing it with a
    // FrontProcedure's record shows where an event stopped.
    int userEvents = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++userEvents;
        }
        return QWidget::event(e);
    }
};

// A procedure installed in front of a window's own: it records what it sees,
// passes each message on and can answer for Qt events itself.
class FrontProcedure {
  public:
    explicit FrontProcedure(HWND window) : window_(window) {
        // The stub captures this, so the object must stay at one address while installed; that is
        // why copying is deleted.
        stub_ = MakeObjectInstance([this](TMessage& m) { Handle(m); });
        old_ = SetWindowLongA(window_, GWL_WNDPROC, stub_);
    }
    ~FrontProcedure() {
        // Uninstalls before freeing, so a live window is never left with a freed procedure. Where
        // a test has already destroyed the handle, this call has no effect and only the stub is
        // released.
        SetWindowLongA(window_, GWL_WNDPROC, old_);
        FreeObjectInstance(stub_);
    }
    FrontProcedure(const FrontProcedure&) = delete;
    FrontProcedure& operator=(const FrontProcedure&) = delete;

    std::vector<TMessage> seen;
    bool swallowUserEvents = false;
    LONG stub() const { return stub_; }
    LONG old() const { return old_; }

  private:
    void Handle(TMessage& m) {
        // Recorded before any answer is given, so the stored Result is the one the message arrived
        // with.
        seen.push_back(m);
        // Msg is tested first because LParam is a QEvent pointer only for WM_QTEVENT; in other
        // messages it can be a plain number such as 8.
        if (swallowUserEvents && m.Msg == WM_QTEVENT &&
            reinterpret_cast<QEvent*>(m.LParam)->type() == QEvent::User) {
            m.Result = 1;
            return;
        }
        // Calls the previous procedure directly. SendMessageA would start again at the window's
        // current procedure, which is this one, and recurse.
        m.Result = CallWindowProcA(old_, window_, m.Msg, m.WParam, m.LParam);
    }

    HWND window_;
    LONG stub_ = 0;
    LONG old_ = 0;
};

// Counts user events alone, so other Qt events the widget receives do not disturb the expected
// numbers.
int UserEventsSeen(const FrontProcedure& front) {
    int count = 0;
    for (const TMessage& m : front.seen) {
        if (m.Msg == WM_QTEVENT && reinterpret_cast<QEvent*>(m.LParam)->type() == QEvent::User) {
            ++count;
        }
    }
    return count;
}

}  // namespace

TEST(WindowProc, QtEventsPassThroughTheProcedureInFrontFirst) {
    CountingWidget widget;
    const HWND window = CreateWindowHandle(&widget);
    FrontProcedure front(window);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), front.stub());

    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&widget, &event);
    ASSERT_EQ(UserEventsSeen(front), 1);
    EXPECT_EQ(widget.userEvents, 1) << "the original procedure hands the event back to Qt";

    // From here the front procedure answers 1 without calling the old one: its own count rises to
    // 2 while the widget's stays at 1.
    front.swallowUserEvents = true;
    QCoreApplication::sendEvent(&widget, &event);
    EXPECT_EQ(UserEventsSeen(front), 2);
    EXPECT_EQ(widget.userEvents, 1) << "a nonzero result keeps the event from Qt";
    DestroyWindowHandle(window);
}

TEST(WindowProc, ChainedProceduresPassMessagesAndResultsThrough) {
    QWidget widget;
    const HWND window = CreateWindowHandle(&widget);
    const LONG original = GetWindowLongA(window, GWL_WNDPROC);
    EXPECT_EQ(SendMessageA(window, 0x1234, 7, 8), 0) << "the original procedure answers 0";

    // The inner procedure answers its own result; the outer one passes on.
    const LONG inner = MakeObjectInstance([](TMessage& m) {
        m.Result = static_cast<LRESULT>(m.WParam * 100 + static_cast<WPARAM>(m.LParam));
    });
    EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, inner), original);
    // Installed second, so messages run outer, then inner. Inner does not call the original, so
    // its result is what travels back.
    FrontProcedure outer(window);
    EXPECT_EQ(outer.old(), inner);

    // 7 * 100 + 8 = 708, computed by inner and returned unchanged through outer.
    EXPECT_EQ(SendMessageA(window, 0x1234, 7, 8), 708);
    ASSERT_EQ(outer.seen.size(), 1u);
    EXPECT_EQ(outer.seen[0].Msg, 0x1234u);
    EXPECT_EQ(outer.seen[0].WParam, 7u);
    EXPECT_EQ(outer.seen[0].LParam, 8);
    EXPECT_EQ(outer.seen[0].Result, 0) << "a procedure starts with Result 0";
    // Names the procedure directly, so outer is bypassed: 2 * 100 + 3 = 203.
    EXPECT_EQ(CallWindowProcA(inner, window, 1, 2, 3), 203);
    FreeObjectInstance(inner);
    EXPECT_EQ(CallWindowProcA(inner, window, 1, 2, 3), 0) << "a freed procedure answers 0";
    // Destroyed while outer still exists, so outer's destructor cannot put the freed inner
    // procedure back on the window.
    DestroyWindowHandle(window);
}

TEST(WindowProc, AProcedureMayFreeItselfWhileItRuns) {
    QWidget widget;
    const HWND window = CreateWindowHandle(&widget);
    const LONG original = GetWindowLongA(window, GWL_WNDPROC);
    // The procedure needs its own value to free itself, but that value exists only once
    // MakeObjectInstance returns. The shared LONG is captured first and filled in before any
    // message is sent.
    auto self = std::make_shared<LONG>(0);
    *self = MakeObjectInstance([self, window, original](TMessage& m) {
        // The original goes back first, so the window never points at a freed procedure.
        SetWindowLongA(window, GWL_WNDPROC, original);
        FreeObjectInstance(*self);
        // Written after the free: the result must still reach the sender, and this line uses only
        // the message, not the captures.
        m.Result = 5;
    });
    SetWindowLongA(window, GWL_WNDPROC, *self);
    EXPECT_EQ(SendMessageA(window, 0x400, 0, 0), 5);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);
    DestroyWindowHandle(window);
}

TEST(WindowProc, DeadHandlesFailWithoutEffectAndAreNeverReused) {
    auto widget = std::make_unique<QWidget>();
    const HWND first = CreateWindowHandle(widget.get());
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(HandleOf(widget.get()), first);
    EXPECT_EQ(CreateWindowHandle(widget.get()), first) << "one handle per widget";
    DestroyWindowHandle(first);
    // The second call checks that destroying a dead handle is harmless.
    DestroyWindowHandle(first);

    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(WidgetOf(first), nullptr);
    EXPECT_EQ(GetWindowLongA(first, GWL_WNDPROC), 0);
    // A refused change returns 0, the same answer as reading from a dead handle.
    EXPECT_EQ(SetWindowLongA(first, GWL_WNDPROC, 99), 0);
    EXPECT_EQ(SendMessageA(first, 0x400, 0, 0), 0);
    DragAcceptFiles(first, true);
    EXPECT_FALSE(widget->acceptDrops());

    // Widgets destroyed along the way: their handles die with them, and a
    // new window never takes an old handle's value.
    std::vector<HWND> handles{first};
    for (int i = 0; i < 20; ++i) {
        auto other = std::make_unique<QWidget>();
        handles.push_back(CreateWindowHandle(other.get()));
        // Only the widget is deleted here, without DestroyWindowHandle, so the handle has to
        // become invalid through the widget's own destruction.
        other.reset();
        EXPECT_FALSE(IsWindow(handles.back()));
    }
    // The widget that owned first gets a new handle, which must differ from first and from the 20
    // values collected in the loop.
    const HWND fresh = CreateWindowHandle(widget.get());
    for (HWND old : handles) {
        EXPECT_NE(fresh, old);
    }
    EXPECT_EQ(GetWindowLongA(nullptr, GWL_WNDPROC), 0);
    EXPECT_EQ(GetWindowLongA(fresh, -16), 0) << "only the procedure can be read";
    DestroyWindowHandle(fresh);
}
