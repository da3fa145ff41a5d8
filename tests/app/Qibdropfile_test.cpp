// The file-drop component: taking a window over, reporting each drop's files
// through its events, passing every message on to the window's own procedure,
// and giving the window back.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "DropEvents.h"
#include "ModalBoxes.h"
#include "app/Qibdropfile.h"
#include "vcl/Designer.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/qt/WindowRecord.h"

using namespace vcl;

namespace {

// The window's own procedure, installed before the component takes the
// window over: it records what reaches it and answers plain messages with a
// result of its own; Qt events go on to the original procedure.
class OwnProcedure {
  public:
    // Reads the current procedure before installing its own, because the lambda needs original_ to
    // forward Qt events. Build this before the component: the component passes messages on to
    // whatever procedure it finds when it takes the window over, and that has to be this stub for
    // anything to reach seen.
    explicit OwnProcedure(HWND window) : window_(window) {
        original_ = GetWindowLongA(window_, GWL_WNDPROC);
        // The stub captures this, so the object must stay at one address for as long as the stub
        // is installed. That is why copying is deleted below.
        stub_ = MakeObjectInstance([this](TMessage& m) {
            if (m.Msg == WM_QTEVENT) {
                m.Result = CallWindowProcA(original_, window_, m.Msg, m.WParam, m.LParam);
                return;
            }
            // Qt events have returned above and are not recorded, so tests can compare the size of
            // seen with the exact number of plain messages they sent.
            seen.push_back(m);
            if (m.Msg != WM_DROPFILES) {
                // The result mixes all three message fields, so a lost or altered one shows in the
                // answer: message 0x400 with 3 and -7 gives 1024 + 30 - 7 = 1047. For WM_DROPFILES
                // the result is left as it came in.
                m.Result = static_cast<LRESULT>(m.Msg + m.WParam * 10) + m.LParam;
            }
        });
        SetWindowLongA(window_, GWL_WNDPROC, stub_);
    }
    ~OwnProcedure() { FreeObjectInstance(stub_); }
    OwnProcedure(const OwnProcedure&) = delete;
    OwnProcedure& operator=(const OwnProcedure&) = delete;

    LONG stub() const { return stub_; }
    std::vector<TMessage> seen;

  private:
    HWND window_;
    LONG original_ = 0;
    LONG stub_ = 0;
};

// Everything a component reports, in order, as text.
struct EventLog {
    std::vector<std::string> lines;

    // The handlers hold references to this log and to the component, so both must outlive every
    // delivery. The file count is read when the event fires, not when Watch is called. A test may
    // assign one of the events again afterwards; that replaces the handler set here and leaves the
    // other two logging.
    void Watch(TQibDropFile& drop) {
        drop.OnBeginFileDrop = [this, &drop](TObject* sender) {
            lines.push_back(Who(sender, drop) + "begin " + std::to_string(drop.FileCount()));
        };
        drop.OnDropFile = [this, &drop](TObject* sender, std::string path, std::string name,
                                        std::string ext) {
            lines.push_back(Who(sender, drop) + "file " + path + " | " + name + " | " + ext);
        };
        drop.OnEndFileDrop = [this, &drop](TObject* sender) {
            lines.push_back(Who(sender, drop) + "end " + std::to_string(drop.FileCount()));
        };
    }
    // The right sender adds nothing to the line, so the expected texts stay short, while a wrong
    // one breaks the comparison of the whole line. Tests that compare just the number of lines do
    // not notice it.
    static std::string Who(TObject* sender, TQibDropFile& drop) {
        return sender == &drop ? "" : "(wrong sender) ";
    }
};

// Delivers a drop to the window as the layer does after a Qt drop.
HDROP SendDrop(HWND window, std::vector<std::string> paths) {
    // SendMessageA returns after the window procedure has run, so callers can check the results at
    // once. The returned handle serves for asking IsDropHandle whether the drop was finished.
    const HDROP drop = CreateDropHandle(std::move(paths));
    SendMessageA(window, WM_DROPFILES, drop, 0);
    return drop;
}

// The members are initialised in the order they are declared: the form, then its window, then the
// procedure found there. original is therefore the procedure from before any take-over, which is
// what a released window must show again.
class DropComponent : public ::testing::Test {
  protected:
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    HWND window = form->Handle();
    LONG original = GetWindowLongA(window, GWL_WNDPROC);
};

}  // namespace

TEST_F(DropComponent, ReportsEachDropInOrderAndThenPassesItOn) {
    OwnProcedure own(window);
    // The form owns this component and deletes it, so the test does not.
    auto* drop = new TQibDropFile(form.get());
    EXPECT_EQ(drop->FileCount(), 0);
    EXPECT_TRUE(drop->EnableDrop());
    // No target has been named, yet the owner's window is in use: DropTarget reports the explicit
    // choice and Window the window actually served.
    EXPECT_EQ(drop->DropTarget(), nullptr);
    EXPECT_EQ(drop->Window(), window);
    EXPECT_NE(GetWindowLongA(window, GWL_WNDPROC), own.stub()) << "the window is taken over";
    EXPECT_TRUE(ControlWidget(*form)->acceptDrops());

    EventLog log;
    log.Watch(*drop);
    // Declared ahead of the handler, which reads it by reference while the message is being sent.
    HDROP handle = 0;
    // Replaces the end handler that Watch set. It logs whether the drop handle is still valid at
    // that moment, so the expected "end after finish" pins the order: the handle is released first
    // and the end event fires afterwards.
    drop->OnEndFileDrop = [&](TObject*) {
        log.lines.push_back(IsDropHandle(handle) ? "end before finish" : "end after finish");
    };
    // SendDrop would hand the handle back after the events had fired, too late for the end
    // handler, so the two steps are written out here.
    handle = CreateDropHandle({"/pics/a.bmp", "/pics/b.bit", "/c"});
    SendMessageA(window, WM_DROPFILES, handle, 0);
    // "/c" yields an empty name because its single slash is the first byte, which the splitting
    // does not look at.
    const std::vector<std::string> expected{
        "begin 3",
        "file /pics/a.bmp | a.bmp | bmp",
        "file /pics/b.bit | b.bit | bit",
        "file /c |  | ",
        "end after finish",
    };
    EXPECT_EQ(log.lines, expected);
    // The count of the last drop stays readable after the drop is over.
    EXPECT_EQ(drop->FileCount(), 3);
    ASSERT_EQ(own.seen.size(), 1u) << "the window's own procedure gets the drop after it";
    EXPECT_EQ(own.seen[0].Msg, WM_DROPFILES);
    // The handle's value is compared, not what it refers to: the end event has already seen it
    // finished.
    EXPECT_EQ(own.seen[0].WParam, handle);
}

// The rows fix these rules: the name is what follows the last slash, the extension is what follows
// the first dot of the name, and the byte at index 0 counts as neither slash nor dot.
TEST_F(DropComponent, SplitsEachPathIntoFileNameAndExtension) {
    struct Row {
        const char* path;
        const char* name;
        const char* extension;
    };
    // In "/pics/logo.old.bmp" the first dot of the name decides, giving "old.bmp". In
    // "/old.pics/README" the dot belongs to a directory and gives nothing. "logo.bmp" has no slash
    // and so no name, but its dot at index 4 still gives "bmp", while the dot of ".bmp" sits at
    // index 0 and is skipped.
    const Row rows[] = {
        {"/pics/logo.bmp", "logo.bmp", "bmp"},
        {"/pics/logo.old.bmp", "logo.old.bmp", "old.bmp"},
        {"/pics/README", "README", ""},
        {"/old.pics/README", "README", ""},
        {"/pics/.hidden", ".hidden", "hidden"},
        {"/pics/", "", ""},
        {"logo.bmp", "", "bmp"},
        {".bmp", "", ""},
        {"/logo.bmp", "", "bmp"},  // the first byte is never examined
        {"/pics/a..b", "a..b", ".b"},
    };
    TQibDropFile drop(form.get());
    std::vector<std::string> seen;
    drop.OnDropFile = [&](TObject*, std::string path, std::string name, std::string ext) {
        seen.push_back(path + " | " + name + " | " + ext);
    };
    std::vector<std::string> paths;
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        // All the paths travel in one drop, in row order. A name or extension left over from the
        // row before would therefore show up, for instance "old.bmp" under README.
        paths.push_back(row.path);
        expected.push_back(std::string(row.path) + " | " + row.name + " | " + row.extension);
    }
    SendDrop(window, paths);
    EXPECT_EQ(seen, expected);
}

// The capacity counts the terminating zero. 255 characters fit the initial 256 bytes, and 256
// characters need 257. Within a drop the buffer does not shrink again, so the short third path
// still sees 257, while the next drop begins at 256.
TEST_F(DropComponent, ThePathBufferGrowsForLongPathsAndStartsAfreshEachDrop) {
    TQibDropFile drop(form.get());
    // One slash, 250 letters and four characters of extension make 255, the longest path that fits
    // without growing.
    const std::string fits = "/" + std::string(250, 'a') + ".bmp";   // 255 characters
    const std::string grows = "/" + std::string(251, 'b') + ".bmp";  // 256 characters
    ASSERT_EQ(fits.size(), 255u);
    ASSERT_EQ(grows.size(), 256u);
    std::vector<std::pair<std::string, std::size_t>> seen;
    drop.OnDropFile = [&](TObject*, std::string path, std::string, std::string) {
        // The capacity has to be sampled inside the handler, since the buffer is gone once the
        // drop ends.
        seen.emplace_back(path, drop.BufferCapacity());
    };
    SendDrop(window, {fits, grows, "/short.bit"});
    SendDrop(window, {"/short.bit"});
    const std::vector<std::pair<std::string, std::size_t>> expected{
        {fits, 256}, {grows, 257}, {"/short.bit", 257}, {"/short.bit", 256}};
    EXPECT_EQ(seen, expected);
    // Zero means that the buffer was released with the end of the drop, not kept for the next one.
    EXPECT_EQ(drop.BufferCapacity(), 0u);
}

TEST_F(DropComponent, UnassignedEventsAreSkippedAndTheDropIsStillFinished) {
    TQibDropFile drop(form.get());
    const HDROP bare = SendDrop(window, {"/a.bmp", "/b.bmp"});
    // With no handler assigned the handle must still be released, or every ignored drop would
    // leave one behind.
    EXPECT_FALSE(IsDropHandle(bare));
    EXPECT_EQ(drop.FileCount(), 2);

    // Counts both ends of the drop. OnDropFile stays unassigned, so the file step is skipped
    // between two events that do fire, and the total for one drop is 2.
    int bounds = 0;
    drop.OnBeginFileDrop = [&](TObject*) { ++bounds; };
    drop.OnEndFileDrop = [&](TObject*) { ++bounds; };
    const HDROP framed = SendDrop(window, {"/c.bmp"});
    EXPECT_FALSE(IsDropHandle(framed));
    EXPECT_EQ(bounds, 2);
    EXPECT_EQ(drop.FileCount(), 1);
}

TEST_F(DropComponent, OtherMessagesReachTheWindowsOwnProcedureWithTheirResults) {
    OwnProcedure own(window);
    TQibDropFile drop(form.get());
    // EnableDrop governs the taking of drops, not the forwarding, so both settings must give the
    // same results.
    for (const bool enabled : {true, false}) {
        drop.SetEnabled(enabled);
        // Needed for the size check below, which expects the two messages of this round alone.
        own.seen.clear();
        EXPECT_EQ(SendMessageA(window, 0x0010, 0, 0), 0x10);
        // 1024 + 3 * 10 - 7 = 1047. The negative LParam also shows that its sign survives the
        // passing on.
        EXPECT_EQ(SendMessageA(window, 0x0400, 3, -7), 0x400 + 30 - 7);
        ASSERT_EQ(own.seen.size(), 2u);
        EXPECT_EQ(own.seen[1].Msg, 0x400u);
        EXPECT_EQ(own.seen[1].WParam, 3u);
        EXPECT_EQ(own.seen[1].LParam, -7);
    }
}

TEST_F(DropComponent, EnableDropDecidesWhetherRealDragsAreTaken) {
    TQibDropFile drop(form.get());
    EventLog log;
    log.Watch(drop);
    // One payload serves both rounds, so the outcomes differ by the EnableDrop setting and by
    // nothing in the data.
    const std::unique_ptr<QMimeData> mime(droptest::FileMime({"/tmp/real.bmp"}));

    drop.SetEnabled(false);
    EXPECT_FALSE(drop.EnableDrop());
    EXPECT_FALSE(ControlWidget(*form)->acceptDrops());
    EXPECT_FALSE(droptest::SendDragEnter(ControlWidget(*form), *mime));
    EXPECT_FALSE(droptest::SendDrop(ControlWidget(*form), *mime).accepted);
    // A drop is reported from the event queue, not from inside the Qt drop itself. Without this
    // call the log would be empty even if a drop had been queued by mistake.
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.lines.empty());

    drop.SetEnabled(true);
    EXPECT_TRUE(droptest::SendDragEnter(ControlWidget(*form), *mime));
    const droptest::DropOutcome outcome = droptest::SendDrop(ControlWidget(*form), *mime);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    // Waits for the queued drop to be served. Three lines are the begin event, one file and the
    // end event.
    ASSERT_TRUE(droptest::ServeUntil([&] { return log.lines.size() == 3; }));
    EXPECT_EQ(log.lines[1], "file /tmp/real.bmp | real.bmp | bmp");
}

TEST(DropComponentOwner, WithoutAWindowedOwnerNothingIsTakenOver) {
    TComponent plainOwner(nullptr);
    // The casts give both list elements the type TComponent*; a bare nullptr would leave the
    // loop's list type undeducible. A null owner and an owner without a window must behave alike.
    for (TComponent* owner : {static_cast<TComponent*>(nullptr), &plainOwner}) {
        TQibDropFile drop(owner);
        EXPECT_FALSE(drop.EnableDrop());
        EXPECT_EQ(drop.DropTarget(), nullptr);
        EXPECT_EQ(drop.Window(), nullptr);
        EXPECT_FALSE(drop.HoldsWindow());
        // The flag is stored even with no window to apply it to, and later counts for a window
        // named through SetDropTarget.
        drop.SetEnabled(true);
        EXPECT_TRUE(drop.EnableDrop());
        EXPECT_EQ(drop.Window(), nullptr) << "only DropTarget takes a window over";
    }
}

TEST_F(DropComponent, DropTargetMovesTheComponentBetweenWindows) {
    TQibDropFile drop(form.get());
    // Kept for the comparison near the end, which shows that returning to this window installs a
    // new stub instead of reviving the first.
    const LONG stub = GetWindowLongA(window, GWL_WNDPROC);
    TForm other(nullptr);
    const HWND otherWindow = other.Handle();
    // Must be read before SetDropTarget, while the second window still has its own procedure.
    const LONG otherOriginal = GetWindowLongA(otherWindow, GWL_WNDPROC);
    EventLog log;
    log.Watch(drop);

    // The move has two halves, both checked below: the old window gets its procedure back and
    // stops accepting drops, and the new one is taken over with the current EnableDrop value.
    drop.SetDropTarget(&other);
    EXPECT_EQ(drop.DropTarget(), &other);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original) << "the owner's window is given back";
    EXPECT_FALSE(ControlWidget(*form)->acceptDrops());
    EXPECT_TRUE(ControlWidget(other)->acceptDrops());
    SendDrop(otherWindow, {"/x/one.bmp"});
    EXPECT_EQ(log.lines.size(), 3u);

    drop.SetEnabled(false);
    drop.SetDropTarget(&other);  // naming it again takes it over afresh, refusing drops
    EXPECT_NE(GetWindowLongA(otherWindow, GWL_WNDPROC), otherOriginal);
    EXPECT_FALSE(ControlWidget(other)->acceptDrops());

    // Set before the target is cleared, so that the take-over of the owner's window starts out
    // accepting drops.
    drop.SetEnabled(true);
    drop.SetDropTarget(nullptr);  // back to the owner's window
    EXPECT_EQ(drop.DropTarget(), nullptr);
    EXPECT_EQ(drop.Window(), window);
    EXPECT_NE(GetWindowLongA(window, GWL_WNDPROC), original);
    EXPECT_NE(GetWindowLongA(window, GWL_WNDPROC), stub) << "a new stub for the new take-over";
    EXPECT_EQ(GetWindowLongA(otherWindow, GWL_WNDPROC), otherOriginal);
    EXPECT_TRUE(ControlWidget(*form)->acceptDrops());
    EXPECT_FALSE(ControlWidget(other)->acceptDrops());
}

TEST(DropComponentOwner, ClearingDropTargetWithoutAWindowedOwnerDetaches) {
    TForm target(nullptr);
    const HWND window = target.Handle();
    const LONG original = GetWindowLongA(window, GWL_WNDPROC);
    TComponent owner(nullptr);
    {
        // The inner block ends the component's life before the last check, which then sees what
        // its destructor did to the window.
        TQibDropFile drop(&owner);
        // Without a windowed owner the component starts disabled, so it must be enabled for the
        // target to accept drops.
        drop.SetEnabled(true);
        drop.SetDropTarget(&target);
        EXPECT_TRUE(drop.HoldsWindow());
        EXPECT_TRUE(ControlWidget(target)->acceptDrops());

        drop.SetDropTarget(nullptr);
        // With no owner's window to fall back on, clearing the target also switches EnableDrop
        // off.
        EXPECT_FALSE(drop.EnableDrop());
        EXPECT_EQ(drop.DropTarget(), nullptr);
        EXPECT_FALSE(drop.HoldsWindow());
        EXPECT_EQ(drop.Window(), window) << "the window last given back is remembered";
        EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);
        EXPECT_FALSE(ControlWidget(target)->acceptDrops());

        // The component holds no window now, but the remembered handle is still the one whose
        // accept flag SetEnabled changes. The procedure is left alone.
        drop.SetEnabled(true);
        EXPECT_TRUE(ControlWidget(target)->acceptDrops()) << "SetEnabled addresses that window";
        drop.SetEnabled(false);
    }
    // Destroying a component that has already given the window back must not change the procedure
    // again.
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);
}

TEST_F(DropComponent, ADestroyedDropTargetIsForgotten) {
    TQibDropFile drop(form.get());
    EventLog log;
    log.Watch(drop);
    // Held by pointer so that the target can be destroyed while the component lives on.
    auto other = std::make_unique<TForm>(nullptr);
    drop.SetDropTarget(other.get());
    other.reset();

    EXPECT_EQ(drop.DropTarget(), nullptr);
    EXPECT_EQ(drop.Window(), window) << "the owner's window serves again";
    EXPECT_TRUE(drop.HoldsWindow());
    EXPECT_TRUE(ControlWidget(*form)->acceptDrops());
    // A real delivery shows that the fallback works and not just that the getters agree: begin,
    // one file and end make three lines.
    SendDrop(window, {"/after.bmp"});
    EXPECT_EQ(log.lines.size(), 3u);

    // The second half repeats the loss of the target under an owner without a window. There is
    // nothing to fall back on, so the component ends up detached and disabled, as it does after
    // SetDropTarget(nullptr).
    TComponent plainOwner(nullptr);
    TQibDropFile detached(&plainOwner);
    auto target = std::make_unique<TForm>(nullptr);
    detached.SetEnabled(true);
    detached.SetDropTarget(target.get());
    target.reset();
    EXPECT_EQ(detached.DropTarget(), nullptr);
    EXPECT_FALSE(detached.HoldsWindow());
    EXPECT_FALSE(detached.EnableDrop());
}

TEST_F(DropComponent, DestructionGivesTheWindowBackOrFindsItGone) {
    // Here the component goes first, while the form and its window still exist, so there is a
    // procedure to restore.
    auto drop = std::make_unique<TQibDropFile>(form.get());
    drop.reset();
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);
    EXPECT_FALSE(ControlWidget(*form)->acceptDrops());

    // A form destroys its window before the components it owns: the
    // component's restore and unregistering then find no window.
    struct Watched : TQibDropFile {
        explicit Watched(TComponent* owner, bool& windowAlive)
            : TQibDropFile(owner), alive(windowAlive) {}
        // A derived destructor runs before that of its base, so Window() can still be asked here,
        // just before the component does its own releasing.
        ~Watched() override { alive = IsWindow(Window()); }
        bool& alive;
    };
    // Starts as true so that the final false can come from nowhere but the destructor, which also
    // proves that the form deleted the component.
    bool windowAliveAtDestruction = true;
    new Watched(form.get(), windowAliveAtDestruction);
    form.reset();
    EXPECT_FALSE(windowAliveAtDestruction);
}

TEST(DropComponentOwner, InADesignerNoWindowIsTakenOver) {
    TForm designed(nullptr);
    // Set before the component is created, because the component decides in its constructor
    // whether to take the owner's window.
    designed.SetDesigning(true);
    const HWND window = designed.Handle();
    const LONG original = GetWindowLongA(window, GWL_WNDPROC);
    TQibDropFile drop(&designed);
    EXPECT_TRUE(drop.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(drop.EnableDrop());
    EXPECT_EQ(drop.Window(), nullptr);
    EXPECT_FALSE(drop.HoldsWindow());
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);

    TForm other(nullptr);
    const LONG otherOriginal = GetWindowLongA(other.Handle(), GWL_WNDPROC);
    // At run time this call would take the second window over at once. Here its procedure and its
    // accept flag must both stay as they were.
    drop.SetDropTarget(&other);
    drop.SetEnabled(false);
    EXPECT_EQ(drop.DropTarget(), &other) << "the designer's setters only store the values";
    EXPECT_FALSE(drop.EnableDrop());
    EXPECT_EQ(GetWindowLongA(other.Handle(), GWL_WNDPROC), otherOriginal);
    EXPECT_FALSE(ControlWidget(other)->acceptDrops());
    EXPECT_FALSE(drop.HoldsWindow());
    EXPECT_FALSE(ControlWidget(designed)->acceptDrops());
}

// A drop that arrives while a handler pumps messages is reported inside the
// first; the first still reports exactly its own files afterwards.
TEST_F(DropComponent, ANestedDropReportsItsOwnFilesInsideTheFirst) {
    TQibDropFile drop(form.get());
    std::vector<std::string> lines;
    bool nestedSent = false;
    drop.OnBeginFileDrop = [&](TObject*) {
        lines.push_back("begin " + std::to_string(drop.FileCount()));
    };
    drop.OnEndFileDrop = [&](TObject*) {
        lines.push_back("end " + std::to_string(drop.FileCount()));
    };
    drop.OnDropFile = [&](TObject*, std::string path, std::string, std::string) {
        // FileCount is read live, so these lines show which drop last set it.
        lines.push_back(path + " (count " + std::to_string(drop.FileCount()) + ")");
        // The handler also runs for the inner files. Without this flag each of them would send a
        // further drop, and the nesting would not end.
        if (!nestedSent) {
            nestedSent = true;
            droptest::DropFiles(ControlWidget(*form), {"/inner/1", "/inner/2"});
            // Pumps until the inner drop has reported its end, so that its lines stand complete
            // between the first and second outer file.
            droptest::ServeUntil([&] { return lines.back() == "end 2"; });
        }
    };
    droptest::DropFiles(ControlWidget(*form), {"/outer/1", "/outer/2", "/outer/3"});
    ASSERT_TRUE(droptest::ServeUntil([&] { return lines.size() >= 9; }));
    // FileCount belongs to the component and not to a single drop, so after the inner drop it
    // stays 2 for the rest of the outer one. The outer drop still reports three files, which means
    // its loop does not depend on that value.
    const std::vector<std::string> expected{
        "begin 3",
        "/outer/1 (count 3)",
        "begin 2",
        "/inner/1 (count 2)",
        "/inner/2 (count 2)",
        "end 2",
        "/outer/2 (count 2)",
        "/outer/3 (count 2)",
        "end 2",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(DropComponent, TheFormReaderSetsEnableDropAndTheEvents) {
    TQibDropFile drop(form.get());
    // An identifier with the text "False" is the form in which the reader delivers a boolean.
    TFormValue no;
    no.kind = TFormValue::Identifier;
    no.text = "False";
    EXPECT_TRUE(drop.SetProperty("EnableDrop", no));
    EXPECT_FALSE(drop.EnableDrop());
    // The window's flag follows, so the property goes through the setter and is not merely stored.
    EXPECT_FALSE(ControlWidget(*form)->acceptDrops());
    // A property that cannot be set is refused with false, as is an unknown event below. An
    // exception is kept for a known event given a value of the wrong type.
    EXPECT_FALSE(drop.SetProperty("FileCount", TFormValue{}));

    int calls = 0;
    EXPECT_TRUE(
        drop.SetEvent("OnDropFile", std::any(TDropFileEvent([&](TObject*, std::string, std::string,
                                                                std::string) { ++calls; }))));
    EXPECT_TRUE(
        drop.SetEvent("OnBeginFileDrop", std::any(TNotifyEvent([&](TObject*) { ++calls; }))));
    EXPECT_TRUE(drop.SetEvent("OnEndFileDrop", std::any(TNotifyEvent([&](TObject*) { ++calls; }))));
    EXPECT_THROW(drop.SetEvent("OnEndFileDrop", std::any(42)), EReadError);
    EXPECT_FALSE(drop.SetEvent("OnClick", std::any(TNotifyEvent())));
    SendDrop(window, {"/a", "/b"});
    // One begin, two files and one end make 4. The count also shows that the rejected value 42
    // left the earlier OnEndFileDrop handler in place.
    EXPECT_EQ(calls, 4);
}

TEST(DropComponentPalette, RegisterOffersTheComponentOnTheSystemPage) {
    Register();
    // Registering twice must not list the class twice; the size check below expects a single
    // entry.
    Register();
    const std::vector<TComponentClass> classes = PaletteClasses("System");
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].Name, "TQibDropFile");

    TForm designed(nullptr);
    designed.SetDesigning(true);
    // Declared after the form, so it is destroyed first, while its owner still exists.
    std::unique_ptr<TComponent> placed(classes[0].Create(&designed));
    EXPECT_EQ(placed->ClassName(), "TQibDropFile");
    EXPECT_EQ(static_cast<TQibDropFile*>(placed.get())->Window(), nullptr);
}

// A failure that leaves a handler ends the drop: it is still finished, the
// error box shows the failure (nothing for EAbort), the message is not passed
// on, and the window goes on taking drops.
TEST_F(DropComponent, AFailingHandlerEndsTheDropAndIsShownInTheErrorBox) {
    OwnProcedure own(window);
    TQibDropFile drop(form.get());
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "EAbort" : "Exception");
        EventLog log;
        // Replaces the handlers of the previous round, whose log has gone out of scope.
        log.Watch(drop);
        // Takes over the file event alone; begin and end still go through Watch. The second of
        // three files fails, so both the stop before "/three" and the missing end event become
        // visible.
        drop.OnDropFile = [&](TObject*, std::string path, std::string, std::string) {
            log.lines.push_back("file " + path);
            if (path == "/two") {
                if (silent) {
                    throw EAbort("quiet");
                }
                throw EInvalidGraphic("Unknown picture file extension (.txt)");
            }
        };
        own.seen.clear();
        HDROP handle = 0;
        // Starts at -1 so that the 0 checked below must really have come from the message.
        LRESULT result = -1;
        ModalAnswerer answer;
        if (!silent) {
            // The answer is arranged beforehand because the error box is modal and SendMessageA
            // does not return while it is open. For EAbort none is arranged, as no box may appear.
            answer.Press("OK");
        }
        answer.Run([&] {
            handle = CreateDropHandle({"/one", "/two", "/three"});
            result = SendMessageA(window, WM_DROPFILES, handle, 0);
        });
        EXPECT_EQ(log.lines, (std::vector<std::string>{"begin 3", "file /one", "file /two"}));
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(IsDropHandle(handle));
        EXPECT_TRUE(own.seen.empty()) << "the failed drop is not passed on";
        if (silent) {
            EXPECT_TRUE(answer.Boxes().empty());
        } else {
            ASSERT_EQ(answer.Boxes().size(), 1u);
            EXPECT_EQ(answer.Boxes()[0].title.toStdString(), "VUX Writer");
            EXPECT_EQ(answer.Boxes()[0].text.toStdString(),
                      "Unknown picture file extension (.txt)");
            EXPECT_EQ(answer.Boxes()[0].icon, QMessageBox::Critical);
        }

        log.lines.clear();
        // The handler is still the failing one, but this path does not trigger it, so a full
        // begin, file and end is expected.
        SendDrop(window, {"/later"});
        EXPECT_EQ(log.lines, (std::vector<std::string>{"begin 1", "file /later", "end 1"}));
    }
}
