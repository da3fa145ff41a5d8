// Dropped files: windows registered with DragAcceptFiles take drags of local
// files, each drop reaches the window's procedure as WM_DROPFILES with a drop
// handle, answered by DragQueryFileA and released by DragFinish.
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DropEvents.h"
#include "vcl/Windows.h"
#include "vcl/qt/WindowRecord.h"

using namespace vcl;

namespace {

// Follows dropped files from a Qt drag to a window procedure. One test works directly on drop
// handles; the others use DropWindow, which puts a procedure of its own in front of the window's,
// records the paths of each WM_DROPFILES and passes the message on. The message comes later than
// the drop event, so tests serve events before they look at drops. A handle lives until
// DragFinish, or until its message is over or its window destroyed. kCountQuery is the index that
// asks for the number of files.
constexpr UINT kCountQuery = 0xFFFFFFFF;

std::vector<std::string> PathsOf(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, kCountQuery, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the closing zero, so one more byte is reserved for the copy and
        // removed afterwards. "/a" gives 2, a buffer of 3, and a string of 2 again.
        std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size()));
        path.pop_back();
        paths.push_back(path);
    }
    return paths;
}

// A window with a procedure in front that reads every drop it is sent.
class DropWindow {
  public:
    // window is made from widget, so widget must stay declared before it.
    DropWindow() : window(CreateWindowHandle(&widget)) {
        // Read before the procedure is replaced, because the stub needs the former one to pass
        // messages on.
        old_ = GetWindowLongA(window, GWL_WNDPROC);
        stub_ = MakeObjectInstance([this](TMessage& m) {
            if (m.Msg == WM_DROPFILES) {
                drops.push_back(PathsOf(m.WParam));
                handles.push_back(m.WParam);
                // With finish set to false the handle is left for the code that delivered the
                // message.
                if (finish) {
                    DragFinish(m.WParam);
                }
            } else if (m.Msg == WM_QTEVENT) {
                qtEvents.push_back(reinterpret_cast<QEvent*>(m.LParam)->type());
            }
            // Every message goes on to the former procedure, drops included, and that one decides
            // the result.
            m.Result = CallWindowProcA(old_, window, m.Msg, m.WParam, m.LParam);
        });
        SetWindowLongA(window, GWL_WNDPROC, stub_);
    }
    ~DropWindow() {
        // The window goes first: its procedure is still the stub, and a message sent during
        // destruction must not reach a freed one.
        DestroyWindowHandle(window);
        FreeObjectInstance(stub_);
    }
    // The stub captures this, and a copy would free the same stub a second time.
    DropWindow(const DropWindow&) = delete;
    DropWindow& operator=(const DropWindow&) = delete;

    bool SawQtEvent(QEvent::Type type) const {
        return std::find(qtEvents.begin(), qtEvents.end(), type) != qtEvents.end();
    }

    QWidget widget;
    HWND window;
    bool finish = true;
    std::vector<std::vector<std::string>> drops;
    std::vector<HDROP> handles;
    std::vector<QEvent::Type> qtEvents;

  private:
    LONG old_ = 0;
    LONG stub_ = 0;
};

}  // namespace

TEST(DragQueryFile, AnswersCountLengthsAndZeroTerminatedCopies) {
    const HDROP drop = CreateDropHandle({"/pics/logo.bmp", "/a"});
    char buffer[32];
    // For the count, the missing buffer and the size of 256 play no part.
    EXPECT_EQ(DragQueryFileA(drop, kCountQuery, nullptr, 256), 2u);
    EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 14u) << "length without the zero";
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, sizeof buffer), 14u);
    EXPECT_STREQ(buffer, "/pics/logo.bmp");
    // Five bytes hold four characters and the zero, so the answer is 4.
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 5), 4u) << "cut to the buffer, zero included";
    EXPECT_STREQ(buffer, "/pic");
    buffer[0] = 'x';
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'x') << "a buffer of no size is left alone";
    EXPECT_EQ(DragQueryFileA(drop, 1, buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "/a");
    EXPECT_EQ(DragQueryFileA(drop, 2, nullptr, 0), 0u) << "no such file";

    DragFinish(drop);
    EXPECT_FALSE(IsDropHandle(drop));
    EXPECT_EQ(DragQueryFileA(drop, kCountQuery, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, sizeof buffer), 0u);
    // Finishing a handle twice and asking about handle 0 must do nothing and answer 0.
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileA(0, kCountQuery, nullptr, 0), 0u);
    EXPECT_NE(CreateDropHandle({}), drop) << "a finished handle is never handed out again";
}

TEST(DroppedFiles, ARegisteredWindowTakesLocalFilesAsACopy) {
    DropWindow target;
    DragAcceptFiles(target.window, true);
    EXPECT_TRUE(target.widget.acceptDrops());

    // A space and a two-byte UTF-8 letter check that paths come through the drag's URLs unchanged.
    const std::vector<std::string> files{"/tmp/one.bmp", "/tmp/dir with space/zwei \xc3\xa9.bit"};
    const std::unique_ptr<QMimeData> mime(droptest::FileMime(files));
    EXPECT_TRUE(droptest::SendDragEnter(&target.widget, *mime));
    const droptest::DropOutcome outcome = droptest::SendDrop(&target.widget, *mime);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    EXPECT_FALSE(target.SawQtEvent(QEvent::Drop)) << "the drag itself is the shell's business";

    ASSERT_TRUE(droptest::ServeUntil([&] { return !target.drops.empty(); }));
    EXPECT_EQ(target.drops[0], files);
    EXPECT_FALSE(IsDropHandle(target.handles[0]));
}

TEST(DroppedFiles, ADropNobodyFinishesIsReleasedAfterItsMessage) {
    DropWindow target;
    target.finish = false;
    DragAcceptFiles(target.window, true);
    droptest::DropFiles(&target.widget, {"/tmp/x.bmp"});
    ASSERT_TRUE(droptest::ServeUntil([&] { return !target.drops.empty(); }));
    // The receiver never called DragFinish, so the release must come from the delivering side.
    EXPECT_FALSE(IsDropHandle(target.handles[0]));
}

TEST(DroppedFiles, DragsThatAreNotAllLocalFilesAreRefused) {
    DropWindow target;
    DragAcceptFiles(target.window, true);
    QMimeData web;
    // One remote address among local files is enough to refuse the whole drag. The text below
    // looks like a path but is no file.
    web.setUrls({QUrl::fromLocalFile("/tmp/a.bmp"), QUrl("https://example.org/b.bmp")});
    QMimeData text;
    text.setText("/tmp/a.bmp");
    for (const QMimeData* mime : {&web, &text}) {
        EXPECT_FALSE(droptest::SendDragEnter(&target.widget, *mime));
        EXPECT_FALSE(droptest::SendDrop(&target.widget, *mime).accepted);
    }
    // Gives a message wrongly queued the chance to arrive before the check that there is none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.drops.empty());
}

TEST(DroppedFiles, AnUnregisteredWindowRefusesTheDrag) {
    DropWindow target;
    DragAcceptFiles(target.window, true);
    DragAcceptFiles(target.window, false);
    EXPECT_FALSE(target.widget.acceptDrops());

    const std::unique_ptr<QMimeData> mime(droptest::FileMime({"/tmp/a.bmp"}));
    EXPECT_FALSE(droptest::SendDragEnter(&target.widget, *mime));
    EXPECT_FALSE(droptest::SendDrop(&target.widget, *mime).accepted);
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.drops.empty());
}

TEST(DroppedFiles, AWindowDestroyedBeforeItsDropArrivesReleasesTheDrop) {
    auto target = std::make_unique<DropWindow>();
    DragAcceptFiles(target->window, true);
    // Handles are numbered one after the other and not reused, so finishing this one makes next +
    // 1 the handle of the coming drop.
    const HDROP next = CreateDropHandle({});
    DragFinish(next);
    droptest::DropFiles(&target->widget, {"/tmp/late.bmp"});
    EXPECT_TRUE(IsDropHandle(next + 1)) << "the drop waits for its message";
    // Destroys the window before events are served, so its message can no longer be delivered and
    // the handle must be released another way.
    target.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsDropHandle(next + 1));
}
