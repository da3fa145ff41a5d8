// Edit Pixels on Windows, driven through the real windows and keys: opened
// with Ctrl+E and from the menu, drawn on with the mouse and the keyboard,
// OK as one step of the window's undo history, Cancel and Escape as nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "../windowing/Input.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/EditFrm.h"
#include "app/MainFrm.h"
#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"
#include "vcl/Forms.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

using namespace vcl;

namespace {

// Each test starts from a white screen that was loaded from a file, so the undo history already
// holds that load. WithEditor opens the dialog, hands it to the test and makes sure it is closed
// again.
class EditPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(Application);
        // A screen of 96 x 48 pixels at one bit each takes 576 bytes, and a zero bit is a white
        // pixel.
        form->LoadPictureFile(dir.Write("white.bit", Bytes(576, 0)));
        form->Show();
        ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); }));
    }
    void TearDown() override { form.reset(); }

    // Runs open (Ctrl+E unless told) and, once Edit Pixels is the active
    // window, lets action drive it; action should end it.
    void WithEditor(
        const std::function<void(TEditForm&)>& action,
        const std::function<void()>& open = [] { input::Key('E', ssCtrl); }) {
        // Set by the callback, so a dialog that never appeared is reported instead of the action's
        // checks being silently passed over.
        bool opened = false;
        input::WhenOpen(
            [&] {
                TEditForm* dialog = form->EditForm();
                // The form has no editor until the command has been handled, so null means to keep
                // waiting.
                if (dialog == nullptr) {
                    return false;
                }
                ::HWND window = TWidgetRef::Of(*dialog);
                return window != nullptr && IsWindowVisible(window) &&
                       GetActiveWindow() == window && GetFocus() != nullptr;
            },
            [&] {
                opened = true;
                TEditForm& dialog = *form->EditForm();
                action(dialog);
                // A failed action leaves the dialog open: the test goes on.
                if (!input::WaitUntil([&] { return dialog.ModalResult() != mrNone; }, 2000)) {
                    ADD_FAILURE() << "the dialog stayed open";
                    // The command that opened the dialog returns only when the dialog ends, so
                    // leaving it open would block the test here.
                    dialog.Close();
                }
            })
            .Run(open);
        EXPECT_TRUE(opened) << "Edit Pixels did not open";
        input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); });
    }

    // The middle of cell (x, y) on the canvas.
    static POINT At(const TEditForm& dialog, int x, int y) {
        // At zoom 8, cell (40, 2) gives the point (324, 20): 40 * 8 + 4 and 2 * 8 + 4.
        const int zoom = dialog.Zoom();
        return {x * zoom + zoom / 2, y * zoom + zoom / 2};
    }

    TempDir dir;
    std::unique_ptr<TMainForm> form;
};

TEST_F(EditPixelsTest, AMouseDragARightClickAndArrowsWithSpaceDrawAndOkIsOneUndoStep) {
    const render::MonoImage before = form->ScreenImage();
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        EXPECT_GE(dialog.Zoom(), 8) << "the desktop has room for 8x";
        ::HWND box = TWidgetRef::Of(*dialog.PixelBox);
        RECT client{};
        GetClientRect(box, &client);
        // The canvas is exactly 96 cells wide, which is what lets At turn a cell into a point
        // without an offset.
        EXPECT_EQ(client.right, 96 * dialog.Zoom());
        input::Mouse(box, WM_LBUTTONDOWN, At(dialog, 2, 2), MK_LBUTTON);
        // One move jumps from cell 2 to cell 40. The editor has to fill the cells between them, as
        // the expected row shows.
        input::Mouse(box, WM_MOUSEMOVE, At(dialog, 40, 2), MK_LBUTTON);
        input::Mouse(box, WM_LBUTTONUP, At(dialog, 40, 2), 0);
        // The right button makes cell (20, 2) white again and also leaves the keyboard cursor
        // there.
        input::Mouse(box, WM_RBUTTONDOWN, At(dialog, 20, 2), MK_RBUTTON);
        input::Mouse(box, WM_RBUTTONUP, At(dialog, 20, 2), 0);
        ASSERT_TRUE(dialog.PixelBox->Focused());
        // Three times Down and once Right take the cursor from (20, 2) to (21, 5), the cell that
        // Space then flips.
        for (WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}) {
            input::Key(key);
        }
        input::Key(VK_SPACE);
        // A page is eight rows high and a byte covers eight pixels of one column: y 5 is page 0,
        // bit 5, and the byte is 0 * 96 + 21.
        EXPECT_EQ(dialog.StatusLabel->Caption(), "x 21, y 5 \u00b7 page 0, byte 21, bit 5");
        // No button is held, so the label follows the mouse but nothing is drawn. Row 21 is page
        // 2, bit 5, and the byte is 2 * 96 + 17 = 209.
        input::Mouse(box, WM_MOUSEMOVE, At(dialog, 17, 21), 0);
        EXPECT_EQ(dialog.StatusLabel->Caption(), "x 17, y 21 \u00b7 page 2, byte 209, bit 5");
        edited = dialog.Editor().Screen();
        input::Key(VK_RETURN);
    });
    render::MonoImage expected = before;
    // The dragged row without the cell the right click cleared.
    for (int x = 2; x <= 40; ++x) {
        expected.SetBlack(x, 2, x != 20);
    }
    expected.SetBlack(21, 5, true);
    EXPECT_EQ(edited, expected);
    EXPECT_EQ(form->ScreenImage(), expected);

    input::Key('Z', ssCtrl);
    EXPECT_EQ(form->ScreenImage(), before) << "one step";
    input::Key('Y', ssCtrl);
    EXPECT_EQ(form->ScreenImage(), expected);
}

TEST_F(EditPixelsTest, TextInAFontFileFloatsMovesByKeysAndIsPutDownByEnter) {
    // Debian's font, through the drive Wine gives the machine's root.
    const std::string installed = "Z:\\usr\\share\\fonts\\X11\\misc\\6x13.pcf.gz";
    if (!std::filesystem::exists(installed)) {
        GTEST_SKIP() << installed << " is not installed (xfonts-base)";
    }
    // Works on a copy in the test's own folder, which keeps its file name because the font box
    // shows it.
    const std::string font = dir.Write("6x13.pcf.gz", ReadBytes(installed));
    // Draws the text straight onto a white screen, the same start the editor has, to get the
    // picture expected at a given position.
    const auto drawn = [&](int x, int y) {
        render::MonoImage screen(96, 48);
        formats::DrawTextAt(*formats::ReadFontFile(font), "Hi", screen, x, y);
        return screen;
    };
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        app::PixelEditor& editor = dialog.Editor();
        dialog.FontBox->SetFocus();
        ModalAnswerer answer;
        answer.Dialog([&](::HWND d) {
            TypeFileName(d, font);
            Accept(d);
            return true;
        });
        // Choosing this entry opens a file dialog from within the key press, so its answer was
        // queued beforehand.
        answer.Run([] { input::Key(VK_DOWN); });  // "Font file..."
        EXPECT_EQ(dialog.FontBox->Text(), "Fixed (6x13.pcf.gz)");
        dialog.TextEdit->SetText("Hi");
        dialog.PixelBox->SetFocus();
        // The letter picks the text tool, which needs the focus on the canvas; in the text box it
        // would be typed.
        input::Key('T');
        ::HWND box = TWidgetRef::Of(*dialog.PixelBox);
        input::Mouse(box, WM_LBUTTONDOWN, At(dialog, 10, 5), MK_LBUTTON);
        input::Mouse(box, WM_LBUTTONUP, At(dialog, 10, 5), 0);
        EXPECT_TRUE(editor.TextFloating());
        // The screen already shows floating text, although it has not been put down yet.
        EXPECT_EQ(editor.Screen(), drawn(10, 5));
        input::Key(VK_RIGHT);
        // Two characters of 6 x 13 pixels make 12 x 13, and Right has moved x from 10 to 11.
        EXPECT_EQ(dialog.StatusLabel->Caption(), "text 12 x 13 at x 11, y 5");
        // While text floats, Enter puts it down and the dialog stays open. That is why the test
        // ends with the OK button.
        input::Key(VK_RETURN);
        EXPECT_FALSE(editor.TextFloating());
        // Comparing the whole screen also shows that nothing remains of the text at its earlier
        // position.
        EXPECT_EQ(editor.Screen(), drawn(11, 5));
        edited = editor.Screen();
        dialog.OkBtn->Click();
    });
    EXPECT_EQ(form->ScreenImage(), edited);
}

TEST_F(EditPixelsTest, AChangeRepaintsOnlyTheCellsItChanged) {
    WithEditor([&](TEditForm& dialog) {
        ::HWND box = TWidgetRef::Of(*dialog.PixelBox);
        // Paints whatever is still pending, so that the update region read below comes from the
        // key alone.
        UpdateWindow(box);
        // Space flips the cursor's cell, (0, 0); nothing else is to be painted.
        SendMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_TRUE(dialog.Editor().Screen().Black(0, 0));
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // Read before any messages are served, since painting would empty the region. FALSE leaves
        // the background unerased.
        GetUpdateRgn(box, region, FALSE);
        RECT bounds{};
        GetRgnBox(region, &bounds);
        DeleteObject(region);
        const int zoom = dialog.Zoom();
        // The cell lies at the origin, so its right and bottom edges bound the area. At zoom 8
        // they may reach 9, one pixel of slack.
        EXPECT_LE(bounds.right, zoom + 1);
        EXPECT_LE(bounds.bottom, zoom + 1);
        EXPECT_GT(bounds.right, 0) << "the cell is to be painted";
        input::Key(VK_ESCAPE);
    });
}

TEST_F(EditPixelsTest, CancelAndEscapeDiscardTheEditsAndTheMenuOpensItToo) {
    const render::MonoImage before = form->ScreenImage();
    const struct {
        const char* how;
        std::function<void(TEditForm&)> end;
    } ends[] = {
        {"Cancel",
         [](TEditForm& d) {
             ::HWND button = TWidgetRef::Of(*d.CancelBtn);
             // Goes through the button's own mouse handling instead of calling Click.
             input::Mouse(button, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
             input::Mouse(button, WM_LBUTTONUP, {5, 5}, 0);
             input::Settle();
         }},
        {"Escape", [](TEditForm&) { input::Key(VK_ESCAPE); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        WithEditor(
            [&](TEditForm& dialog) {
                dialog.PixelBox->SetFocus();
                input::Key('I');  // inverts the whole screen
                // Makes sure there is an edit to discard, or the check after closing would prove
                // nothing.
                EXPECT_NE(dialog.Editor().Screen(), before) << end.how;
                end.end(dialog);
            },
            [&] { form->EditItem->Click(); });
        EXPECT_EQ(form->ScreenImage(), before) << end.how;
        // Had the discarded edit left a step behind, this Undo would stop at the same white screen
        // instead of going back past the load.
        input::Key('Z', ssCtrl);
        EXPECT_NE(form->ScreenImage(), before) << end.how << ": Undo goes back past the load";
        // Brings the load back, so that the next round starts from the same screen and history.
        input::Key('Y', ssCtrl);
    }
}

// Runs an action when the screen-file reader first serves the message queue:
// a message posted before the read to a hidden window of its own.
class AtFirstPump {
  public:
    explicit AtFirstPump(std::function<void()> action) {
        // Registered once for the process, because a second registration under the same name would
        // fail.
        static const ATOM windowClass = [] {
            WNDCLASSA c{};
            c.lpfnWndProc = &AtFirstPump::Procedure;
            c.hInstance = GetModuleHandleA(nullptr);
            c.lpszClassName = "VuxTestAtFirstPump";
            return RegisterClassA(&c);
        }();
        window_ = CreateWindowExA(0, MAKEINTATOM(windowClass), "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        // The action is in place before the message is posted, and the messages sent while the
        // window is created pass through to the default handling.
        Action() = std::move(action);
        PostMessageA(window_, WM_APP, 0, 0);
    }
    // Destroying the window also drops a message that was never served, so the action cannot run
    // after its captures are gone.
    ~AtFirstPump() {
        DestroyWindow(window_);
        Action() = nullptr;
    }
    AtFirstPump(const AtFirstPump&) = delete;
    AtFirstPump& operator=(const AtFirstPump&) = delete;

  private:
    // The window procedure has no object to refer to, so the action is shared by the whole class.
    // One AtFirstPump may exist at a time.
    static std::function<void()>& Action() {
        static std::function<void()> action;
        return action;
    }
    static LRESULT CALLBACK Procedure(::HWND window, UINT msg, WPARAM w, LPARAM l) {
        if (msg == WM_APP && Action()) {
            // Runs inside the loop that fetched the message, which is in the middle of the read
            // when the reader serves the queue.
            Action()();
            return 0;
        }
        return DefWindowProcA(window, msg, w, l);
    }
    ::HWND window_ = nullptr;
};

TEST_F(EditPixelsTest, CommandsGivenWhileAScreenFileIsReadRunOnceItIsWholeAndKeepTheirResult) {
    // A person who presses Ctrl+E, Ctrl+I or Ctrl+Z as soon as the screen
    // turns white, while the reader is still drawing the file's columns: the
    // command acts on the whole file, and the reader does not draw over it.
    const std::string white = dir.Write("white2.bit", Bytes(576, 0));
    const std::string black = dir.Write("black.bit", Bytes(576, 0xFF));
    const render::MonoImage allWhite(96, 48);
    render::MonoImage allBlack(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            allBlack.SetBlack(x, y, true);
        }
    }
    render::MonoImage edited = allBlack;
    edited.SetBlack(17, 21, false);
    Bytes editedFile(576, 0xFF);
    // Pixel (17, 21) is bit 5 of byte 209, so that byte becomes 0xDF in a file that is otherwise
    // 0xFF.
    editedFile[2 * 96 + 17] = 0xFF & ~(1 << 5);

    // Invert turns the black file white, and Undo returns to the white file loaded just before it.
    // Both end white by different ways.
    const struct {
        const char* command;
        WORD key;
        render::MonoImage expected;
    } commands[] = {
        {"Edit Pixels", 'E', edited},
        {"Invert", 'I', allWhite},
        {"Undo", 'Z', allWhite},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        // Gives Undo its white screen to return to, and clears what the previous command left.
        form->LoadPictureFile(white);
        const auto read = [&] {
            // Made before the load, so its message is already waiting when the reader starts, and
            // kept until the load returns.
            AtFirstPump press([&] { input::Key(c.key, ssCtrl); });
            form->LoadPictureFile(black);
        };
        // The editor is modal and has to be driven while the read call is running, so read is
        // passed in as the command that opens it.
        if (c.key == 'E') {
            // The editor opens once the reader has ended: right-click x 17,
            // y 21 and OK.
            WithEditor(
                [&](TEditForm& dialog) {
                    EXPECT_EQ(dialog.Editor().Screen(), allBlack) << "the whole file";
                    ::HWND box = TWidgetRef::Of(*dialog.PixelBox);
                    input::Mouse(box, WM_RBUTTONDOWN, At(dialog, 17, 21), MK_RBUTTON);
                    input::Mouse(box, WM_RBUTTONUP, At(dialog, 17, 21), 0);
                    input::Key(VK_RETURN);
                },
                read);
        } else {
            read();
        }
        EXPECT_EQ(form->ScreenImage(), c.expected);
        std::ostringstream saved;
        form->WriteScreenFile(saved);
        const std::string bytes = saved.str();
        // The saved bytes are checked apart from the screen, since the two could differ if the
        // reader or the command updated just one of them.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), c.key == 'E' ? editedFile : Bytes(576, 0))
            << "Save writes what is shown";
    }
}

}  // namespace
