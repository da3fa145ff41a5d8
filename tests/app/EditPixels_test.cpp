// Edit Pixels driven as a person drives it: opened from the menu and with
// Ctrl+E, drawn on with the mouse and the keyboard, the canvas as shown,
// OK as one step of the window's undo history, Cancel, Escape and closing
// as nothing, and Adjust Picture after edits.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/AdjustFrm.h"
#include "app/EditFrm.h"
#include "app/model/ScreenImage.h"
#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"
#include "vcl/qt/WidgetRef.h"
#include "windowing/Input.h"

using namespace vcl;

namespace {

// Each test starts with the form shown and active over a fresh 96 x 48 screen. A dialog blocks the
// call that opens it, so a test never drives one in a straight line: it hands its steps to
// WithEditor or WithDialog as an action, which runs from a timer inside the dialog's own event
// loop and must end the dialog. Whatever a test needs from the editor afterwards it copies out
// within the action, and what the form kept is checked once the helper returns.
class EditPixelsTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        NewScreen(96, 48);
        form->Show();
        // Ctrl+E and the other shortcuts are meant for the main form, so it has to be the active
        // window first. A fatal failure here, in SetUp, keeps the test body from running.
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
    }

    // Runs open (Ctrl+E unless told) and, once the dialog dialogOf finds is
    // the active window, lets action drive it; action should end it.
    template <class Dialog>
    void WithDialog(Dialog* (TMainForm::*dialogOf)() const,
                    const std::function<void(Dialog&)>& action, const std::function<void()>& open) {
        bool opened = false;
        // Queued before open() because open() comes back only when the dialog has ended; the timer
        // fires while the dialog is running. The references to this function's locals rely on that
        // order.
        QTimer::singleShot(0, [&] {
            // The form is asked for its dialog at each poll, since the pointer is null until the
            // dialog exists. A focus widget is required as well as an active window, because keys
            // sent before there is one would have nowhere to go.
            const auto active = [&] {
                Dialog* dialog = (form.get()->*dialogOf)();
                return dialog != nullptr &&
                       QApplication::activeWindow() == ControlWidget(*dialog) &&
                       ControlWidget(*dialog)->focusWidget() != nullptr;
            };
            if (WaitUntil(active)) {
                opened = true;
                action(*(form.get()->*dialogOf)());
            }
            // Closes a dialog that the action left open, for instance after a failed assertion, or
            // that showed but never became active; otherwise open() would not return and the test
            // would hang. The pointer is fetched again because the action may have ended the
            // dialog.
            if (Dialog* dialog = (form.get()->*dialogOf)();
                dialog != nullptr && dialog->Visible()) {
                dialog->Close();
            }
        });
        open();
        EXPECT_TRUE(opened) << "the dialog did not open";
        // The next step of a test is often a shortcut for the main form, such as Ctrl+Z, so the
        // form must be active again before this returns.
        WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); });
    }

    // The action arrives as a std::function already, so WithDialog can deduce TEditForm from it. A
    // caller that opens the editor another way, such as from the menu, passes its own open.
    void WithEditor(
        const std::function<void(TEditForm&)>& action,
        const std::function<void()>& open = [] { input::Key(Qt::Key_E, Qt::ControlModifier); }) {
        WithDialog(&TMainForm::EditForm, action, open);
    }

    // The middle of cell (x, y) on the canvas.
    static QPoint At(const TEditForm& dialog, int x, int y) {
        // A cell's left and top edges carry the grid, page and cursor lines, so its middle is the
        // place to click or to read its own colour. At zoom 8, cell (2, 2) starts at 16 and its
        // middle is 16 + 4 = 20 both ways.
        const int zoom = dialog.Zoom();
        return {x * zoom + zoom / 2, y * zoom + zoom / 2};
    }

    // Waits until the control reports the focus, as the keys that follow depend on it. A failed
    // assertion here returns from Focus alone; the calling test goes on with the failure recorded.
    static void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    TempDir dir;
};

TEST_F(EditPixelsTest, OpensFromCtrlEAndTheMenuOnTheScreenAtTheLargestZoomThatFits) {
    render::MonoImage screen(96, 48);
    screen.SetBlack(5, 6, true);
    // A screen file is 96 * 48 / 8 = 576 bytes: six pages of 96 columns, each byte holding eight
    // pixels downwards with bit 0 on top. Byte 5 is page 0, column 5, and 0x40 is bit 6, so it
    // blackens (5, 6).
    Bytes file(576, 0);
    file[5] = 0x40;
    form->LoadPictureFile(dir.Write("one.bit", file));
    ASSERT_EQ(form->ScreenImage(), screen);

    const auto check = [&](TEditForm& dialog) {
        EXPECT_EQ(dialog.Editor().Screen(), screen);
        const QRect work = QApplication::primaryScreen()->availableGeometry();
        const int zoom = dialog.Zoom();
        EXPECT_GE(zoom, 8) << "the offscreen screen has room for 8x";
        // The canvas must be exactly zoom times the screen, with no margin, for At and the pixel
        // checks in the other tests to hit the cells they name.
        EXPECT_EQ(ControlWidget(*dialog.PixelBox)->size(), QSize(96 * zoom, 48 * zoom));
        const QSize size = ControlWidget(dialog)->size();
        EXPECT_LE(size.width(), work.width());
        EXPECT_LE(size.height(), work.height());
        input::Key(Qt::Key_Escape);
    };
    WithEditor(check);
    WithEditor(check, [&] { form->EditItem->Click(); });
}

TEST_F(EditPixelsTest, AMouseDragARightClickAndArrowsWithSpaceDrawAndOkIsOneUndoStep) {
    form->LoadPictureFile(dir.Write("white.bit", Bytes(576, 0)));
    const render::MonoImage before = form->ScreenImage();
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        QWidget* box = ControlWidget(*dialog.PixelBox);
        // A fast drag: one move from x 2 to x 40 still draws every cell between.
        input::MouseAt(box, At(dialog, 2, 2), input::Mouse::Press, Qt::LeftButton, Qt::LeftButton);
        // As in Qt's own events, a move names no button as its cause and gives the left button
        // only as held down; that is what makes it a drag rather than a hover.
        input::MouseAt(box, At(dialog, 40, 2), input::Mouse::Move, Qt::NoButton, Qt::LeftButton);
        input::MouseAt(box, At(dialog, 40, 2), input::Mouse::Release, Qt::LeftButton, Qt::NoButton);
        // The right button whitens a cell, so this leaves a gap at x 20 in the line just drawn and
        // puts the cursor at (20, 2).
        input::Click(box, At(dialog, 20, 2), Qt::RightButton);
        // The cursor is where the last click was; three down and one right.
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
            input::Key(key);
        }
        // The arrows took the cursor from (20, 2) to (21, 5), so Space blackens that cell. Row 5
        // lies in page 0, which makes the byte number equal to the column, 21, and the bit 5.
        input::Key(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(dialog.StatusLabel->Caption(), "x 21, y 5 \u00b7 page 0, byte 21, bit 5");
        // With no button held, a move only changes the status line; the expected screen below has
        // nothing at this cell. Row 21 is page 21 / 8 = 2 and bit 21 % 8 = 5, and the byte is 2 *
        // 96 + 17 = 209.
        input::MouseAt(box, At(dialog, 17, 21), input::Mouse::Move, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(dialog.StatusLabel->Caption(), "x 17, y 21 \u00b7 page 2, byte 209, bit 5");
        edited = dialog.Editor().Screen();
        input::Key(Qt::Key_Return);
    });
    render::MonoImage expected = before;
    for (int x = 2; x <= 40; ++x) {
        expected.SetBlack(x, 2, x != 20);
    }
    expected.SetBlack(21, 5, true);
    EXPECT_EQ(edited, expected);
    EXPECT_EQ(form->ScreenImage(), expected);

    // A single Ctrl+Z has to take back the drag, the right click and the Space together, since the
    // form records the whole dialog as one step.
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), before) << "one step";
    input::Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), expected);
}

TEST_F(EditPixelsTest, CancelEscapeAndClosingDiscardTheEditsAndOkWithNoneAddsNoStep) {
    const render::MonoImage before = form->ScreenImage();
    const struct {
        const char* how;
        std::function<void(TEditForm&)> end;
    } ends[] = {
        {"Cancel",
         [](TEditForm& d) {
             input::Click(ControlWidget(*d.CancelBtn), {5, 5});
         }},
        {"Escape", [](TEditForm&) { input::Key(Qt::Key_Escape); }},
        {"closing", [](TEditForm& d) { ControlWidget(d)->close(); }},
    };
    // Each way of ending must leave the screen as it was, so the next round starts from the same
    // picture and one copy of it serves all three.
    for (const auto& end : ends) {
        WithEditor([&](TEditForm& dialog) {
            Focus(dialog.PixelBox);
            input::Key(Qt::Key_I);  // inverts the whole screen
            // Proves that there was an edit to throw away; without it the checks after the dialog
            // would pass even if the key had done nothing.
            EXPECT_NE(dialog.Editor().Screen(), before) << end.how;
            end.end(dialog);
        });
        EXPECT_EQ(form->ScreenImage(), before) << end.how;
        EXPECT_FALSE(form->CanUndo()) << end.how;
    }
    WithEditor([](TEditForm& dialog) { input::Click(ControlWidget(*dialog.OkBtn), {5, 5}); });
    EXPECT_FALSE(form->CanUndo()) << "OK with nothing changed";
}

TEST_F(EditPixelsTest, ToolsGridAndUndoWorkFromTheKeyboardAndTheCanvasShowsCellsPagesAndCursor) {
    WithEditor([&](TEditForm& dialog) {
        Focus(dialog.PixelBox);
        app::PixelEditor& editor = dialog.Editor();
        const struct {
            int key;
            app::EditTool tool;
        } tools[] = {{Qt::Key_L, app::EditTool::Line},
                     {Qt::Key_R, app::EditTool::Rectangle},
                     {Qt::Key_F, app::EditTool::FilledRectangle},
                     {Qt::Key_E, app::EditTool::Ellipse},
                     {Qt::Key_B, app::EditTool::Fill},
                     {Qt::Key_S, app::EditTool::Select},
                     {Qt::Key_T, app::EditTool::Text},
                     {Qt::Key_P, app::EditTool::Pencil}};
        // The tool box index is compared with the enum value, so the items must stand in the order
        // of EditTool. Pencil comes last in the table on purpose: the Down key pressed in the tool
        // box afterwards starts from it and reaches Line.
        for (const auto& [key, tool] : tools) {
            input::Key(key);
            EXPECT_EQ(editor.Tool(), tool);
            EXPECT_EQ(dialog.ToolBox->ItemIndex(), static_cast<int>(tool));
        }
        // The tool box picks a tool too.
        Focus(dialog.ToolBox);
        input::Key(Qt::Key_Down);
        EXPECT_EQ(editor.Tool(), app::EditTool::Line);

        // A rectangle dragged with the mouse, then undone and redone.
        QWidget* box = ControlWidget(*dialog.PixelBox);
        Focus(dialog.PixelBox);
        input::Key(Qt::Key_R);
        input::MouseAt(box, At(dialog, 3, 4), input::Mouse::Press, Qt::LeftButton, Qt::LeftButton);
        input::MouseAt(box, At(dialog, 9, 12), input::Mouse::Move, Qt::NoButton, Qt::LeftButton);
        input::MouseAt(box, At(dialog, 9, 12), input::Mouse::Release, Qt::LeftButton, Qt::NoButton);
        const render::MonoImage rectangle = editor.Screen();
        // Opposite corners are black and (5, 8), inside them, is white: the Rectangle tool draws
        // an outline only.
        EXPECT_TRUE(rectangle.Black(3, 4) && rectangle.Black(9, 12) && !rectangle.Black(5, 8));
        input::Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.Screen(), render::MonoImage(96, 48));
        input::Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(editor.Screen(), rectangle);

        // Ctrl+Right shifts the screen one pixel.
        input::Key(Qt::Key_Right, Qt::ControlModifier);
        // The outline's left edge moves from x 3 to x 4 and column 3 is left white. The cursor
        // does not move along, which the text placed below depends on.
        EXPECT_TRUE(editor.Screen().Black(4, 4) && !editor.Screen().Black(3, 4));

        // Text at the cursor with Enter.
        Focus(dialog.TextEdit);
        for (char c : std::string("Hi")) {
            input::Type(c, c == 'H' ? Qt::ShiftModifier : Qt::NoModifier);
        }
        EXPECT_EQ(dialog.TextEdit->Text(), "Hi");
        // The focus must leave the text box first, or the T would be typed into it instead of
        // choosing the Text tool.
        Focus(dialog.PixelBox);
        input::Key(Qt::Key_T);
        // The last click left the cursor at (3, 4); Shift+Down moves it a page.
        input::Key(Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(editor.Cursor(), (app::Cell{3, 12}));
        // A second editor, started from the same screen and given the text directly, supplies the
        // expected picture. It has to copy the screen before Enter writes the text there.
        app::PixelEditor reference(editor.Screen());
        reference.PlaceText({3, 12}, "Hi");
        input::Key(Qt::Key_Return);
        EXPECT_EQ(editor.Screen(), reference.Screen());
        EXPECT_TRUE(dialog.Visible()) << "Enter with the Text tool writes, it does not close";

        // The canvas: black and white cells, the grid, the page line, the cursor.
        const auto shown = [&] { return box->grab().toImage(); };
        const int zoom = dialog.Zoom();
        QImage image = shown();
        // Reads whatever image holds at the time, so assigning a new grab to image is enough to
        // check the canvas again. The mask drops the alpha byte.
        const auto colour = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
        EXPECT_EQ(colour(At(dialog, 4, 4).x(), At(dialog, 4, 4).y()), 0x000000u);
        EXPECT_EQ(colour(At(dialog, 50, 30).x(), At(dialog, 50, 30).y()), 0xFFFFFFu);
        // The points sit on cell edges: x = 50 * zoom at half height is the left edge of column
        // 50, a grid line, and y = 24 * zoom is the top of row 24, where page 3 begins. The
        // cursor's colour is read on the left edge of its cell, (3, 12).
        EXPECT_EQ(colour(50 * zoom, 30 * zoom + zoom / 2), 0xC8C8C8u) << "grid";
        EXPECT_EQ(colour(50 * zoom + zoom / 2, 24 * zoom), 0x0066CCu) << "page line";
        EXPECT_EQ(colour(3 * zoom, 12 * zoom + zoom / 2), 0xE02020u) << "the cursor";
        input::Key(Qt::Key_G);
        EXPECT_FALSE(dialog.GridBox->Checked());
        image = shown();
        EXPECT_EQ(colour(50 * zoom, 30 * zoom + zoom / 2), 0xFFFFFFu) << "no grid";
        EXPECT_EQ(colour(50 * zoom + zoom / 2, 24 * zoom), 0x0066CCu) << "the page line stays";
        input::Key(Qt::Key_Escape);
    });
}

TEST_F(EditPixelsTest, EnterUsesTheToolAtTheCursorSoShapesAndFillNeedNoMouse) {
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        Focus(dialog.PixelBox);
        app::PixelEditor& editor = dialog.Editor();
        // A line from (0, 0): Enter, five cells right, Enter.
        input::Key(Qt::Key_L);
        // The first Enter anchors the line at the cursor, the arrows stretch it and the second
        // Enter finishes it. Five steps right cover six cells, x 0 to 5, and leave the cursor at
        // (5, 0).
        input::Key(Qt::Key_Return);
        for (int i = 0; i < 5; ++i) {
            input::Key(Qt::Key_Right);
        }
        EXPECT_TRUE(editor.Dragging()) << "the arrows drag";
        input::Key(Qt::Key_Return);
        EXPECT_FALSE(editor.Dragging());
        render::MonoImage line(96, 48);
        for (int x = 0; x <= 5; ++x) {
            line.SetBlack(x, 0, true);
        }
        EXPECT_EQ(editor.Screen(), line);
        // Fill below it: everything else turns black; Shift+Enter fills it
        // all white again.
        input::Key(Qt::Key_B);
        // Moves off the line to the white cell (5, 1). The line closes nothing in, so the fill
        // reaches the rest of the screen and joins the line in one black area, which Shift+Enter
        // can then whiten at a stroke.
        input::Key(Qt::Key_Down);
        input::Key(Qt::Key_Return);
        EXPECT_EQ(editor.Screen(), app::Inverted(render::MonoImage(96, 48)));
        input::Key(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(editor.Screen(), render::MonoImage(96, 48)) << "all one black area";
        EXPECT_TRUE(dialog.Visible()) << "Enter with these tools does not close";
        // With the pencil, Enter is OK.
        input::Key(Qt::Key_Space, Qt::NoModifier, " ");
        // Back to the pencil, because with the Fill tool Enter would fill again and leave the
        // dialog open.
        input::Key(Qt::Key_P);
        edited = editor.Screen();
        input::Key(Qt::Key_Return);
    });
    EXPECT_TRUE(edited.Black(5, 1));
    EXPECT_EQ(form->ScreenImage(), edited);
}

TEST_F(EditPixelsTest, AtTwiceTheScaleEachPixelIsASquareOfWholeDevicePixels) {
    WithEditor([&](TEditForm& dialog) {
        Focus(dialog.PixelBox);
        for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                        Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
            input::Key(key);
        }
        input::Key(Qt::Key_Space, Qt::NoModifier, " ");
        input::Key(Qt::Key_G);   // no grid
        Focus(dialog.TextEdit);  // no cursor
        // A cell's side in device pixels: 16 at zoom 8. The image then takes 12 x 8 cells, 192 x
        // 128 pixels, and ends just before row 8, where the first page line would spoil the plain
        // black and white comparison.
        const int cell = 2 * dialog.Zoom();
        QImage device(12 * cell, 8 * cell, QImage::Format_RGB32);
        // Makes the widget paint in its usual coordinates at two device pixels to the unit, as on
        // a high-density display.
        device.setDevicePixelRatio(2);
        ControlWidget(*dialog.PixelBox)->render(&device);
        int mismatches = 0;
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                // Only cell (5, 3), where the arrows led, may be black: at zoom 8 that is x 80 to
                // 95 and y 48 to 63. Mismatches are counted so that a blurred edge gives one
                // failure with a number, not thousands.
                const bool black = x / cell == 5 && y / cell == 3;
                mismatches += device.pixel(x, y) != (black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
        EXPECT_EQ(mismatches, 0);
        input::Key(Qt::Key_Escape);
    });
}

TEST_F(EditPixelsTest, AdjustAfterEditsStartsFromTheKeptPictureAndUndoBringsTheEditsBack) {
    Bytes file(576, 0);
    // Byte 100 is page 1, column 100 - 96 = 4, so 0xFF blackens rows 8 to 15 of that column. The
    // Space pressed in the editor lands elsewhere, at the cursor's start in (0, 0), so the loaded
    // and edited screens differ.
    file[100] = 0xFF;
    form->LoadPictureFile(dir.Write("loaded.bit", file));
    const render::MonoImage loaded = form->ScreenImage();
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        Focus(dialog.PixelBox);
        input::Key(Qt::Key_Space, Qt::NoModifier, " ");
        edited = dialog.Editor().Screen();
        input::Key(Qt::Key_Return);
    });
    ASSERT_EQ(form->ScreenImage(), edited);
    ASSERT_NE(edited, loaded);
    // The dialog type is spelled out because it cannot be deduced from a lambda; once it is given,
    // the lambda converts to the std::function.
    WithDialog<TAdjustForm>(
        &TMainForm::AdjustForm,
        [&](TAdjustForm& dialog) {
            // The preview shows the picture as loaded, without the edit, so accepting it replaces
            // the edited screen. That replacement is a step of its own, and one Ctrl+Z returns to
            // the edit.
            EXPECT_EQ(dialog.Adjuster().Preview(), loaded);
            input::Key(Qt::Key_Return);
        },
        [] { input::Key(Qt::Key_J, Qt::ControlModifier); });
    EXPECT_EQ(form->ScreenImage(), loaded);
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), edited);
}

// Runs an action at the screen-file reader's 50th pump: an event that posts
// itself again is delivered once a pump.
class AtFiftiethPump : public QObject {
  public:
    explicit AtFiftiethPump(std::function<void()> action) : action_(std::move(action)) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    // The action runs inside the event handler, so whatever it sends reaches the form with the
    // reader still at work further up the stack. The event is not posted again after the 50th
    // time, so the action runs once at most.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        if (++pumps_ == 50) {
            action_();
        } else {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }

  private:
    std::function<void()> action_;
    int pumps_ = 0;
};

TEST_F(EditPixelsTest, CommandsGivenWhileAScreenFileIsReadRunOnceItIsWholeAndKeepTheirResult) {
    // A person who presses Ctrl+E, Ctrl+I or Ctrl+Z as soon as the screen
    // turns white, while the reader is still drawing the file's columns: the
    // command acts on the whole file, and the reader does not draw over it.
    const std::string white = dir.Write("white.bit", Bytes(576, 0));
    const std::string black = dir.Write("black.bit", Bytes(576, 0xFF));
    const render::MonoImage allWhite(96, 48);
    const render::MonoImage allBlack = app::Inverted(allWhite);
    render::MonoImage edited = allBlack;
    edited.SetBlack(17, 21, false);
    Bytes editedFile(576, 0xFF);
    // The same cell as the right click, (17, 21): page 2, column 17, bit 5. Clearing the bit turns
    // 0xFF into 0xDF.
    editedFile[2 * 96 + 17] = 0xFF & ~(1 << 5);

    const struct {
        const char* command;
        int key;
        render::MonoImage expected;
    } commands[] = {
        {"Edit Pixels", Qt::Key_E, edited},
        {"Invert", Qt::Key_I, allWhite},
        {"Undo", Qt::Key_Z, allWhite},
    };
    for (const auto& c : commands) {
        // Gives each command the same start, and gives Undo its answer: the screen before the
        // black file was read is this white one. Invert also ends white, from the whole black
        // file.
        form->LoadPictureFile(white);
        // The editor opens only once the reader has ended: a timer that
        // never waits drives it then, right-clicking x 17, y 21 and OK.
        render::MonoImage editorOpenedOn;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TEditForm* dialog = form->EditForm();
            if (dialog == nullptr || QApplication::activeWindow() != ControlWidget(*dialog) ||
                ControlWidget(*dialog)->focusWidget() == nullptr) {
                return;
            }
            // Stopped before the click and the key, so that events handled on their account cannot
            // start this a second time.
            poll.stop();
            editorOpenedOn = dialog->Editor().Screen();
            input::Click(ControlWidget(*dialog->PixelBox), At(*dialog, 17, 21), Qt::RightButton);
            input::Key(Qt::Key_Return);
        });
        poll.start(1);
        // Made before the load so that its event is already waiting when the reader first pumps.
        // The poll timer is running by then too, as the editor may open and end before
        // LoadPictureFile returns.
        AtFiftiethPump press([&] { input::Key(c.key, Qt::ControlModifier); });
        form->LoadPictureFile(black);
        poll.stop();

        if (c.key == Qt::Key_E) {
            EXPECT_EQ(editorOpenedOn, allBlack) << "the editor opened on the whole file";
        }
        EXPECT_EQ(form->ScreenImage(), c.expected) << c.command;
        std::ostringstream saved;
        form->WriteScreenFile(saved);
        const std::string bytes = saved.str();
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
                  c.key == Qt::Key_E ? editedFile : Bytes(576, 0))
            << c.command << ": Save writes what is shown";
    }
}

TEST_F(EditPixelsTest, TextInAFontFileFloatsMovesByKeysAndDragAndIsPutDown) {
    const std::string fontFile = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
    if (!std::filesystem::exists(fontFile)) {
        GTEST_SKIP() << fontFile
                     << " is not installed (scripts/install-deps.sh installs xfonts-base)";
    }
    const std::string copy = dir.Write("6x13.pcf.gz", ReadBytes(fontFile));
    const std::string notAFont = dir.Write("notes.ttf", Bytes{'n', 'o', 't', 'e', 's'});
    form->LoadPictureFile(dir.Write("white.bit", Bytes(576, 0)));
    // What vux text draws with the font at a place.
    const auto drawn = [&](int x, int y) {
        render::MonoImage screen(96, 48);
        formats::DrawTextAt(*formats::ReadFontFile(copy), "Hi", screen, x, y);
        return screen;
    };
    render::MonoImage edited;
    WithEditor([&](TEditForm& dialog) {
        app::PixelEditor& editor = dialog.Editor();
        EXPECT_TRUE(dialog.TextFont().BuiltIn());
        EXPECT_EQ(dialog.FontBox->Text(), "Built-in 5 \u00d7 7");
        // "Font file..." on a file that is no font: its message, and the
        // built-in font still chosen.
        Focus(dialog.FontBox);
        ModalAnswerer refused;
        // The Down key sets off the whole chain: the file dialog opens, the name of the bad file
        // is accepted, and the message that follows is closed with OK. The answers are lined up
        // first because Run blocks until the boxes are gone.
        refused
            .Dialog([&](QFileDialog& d) {
                TypeFileName(d, QString::fromStdString(notAFont));
                Accept(d);
            })
            .Press("OK")
            .Run([] { input::Key(Qt::Key_Down); });
        ASSERT_EQ(refused.Boxes().size(), 1u);
        EXPECT_EQ(
            QString(refused.Boxes()[0].text).replace('\n', ' ').toStdString(),
            notAFont +
                ": Not a font vux reads (BDF, PCF, .pcf.gz, TrueType .ttf, OpenType .otf or .otb)");
        EXPECT_EQ(dialog.FontBox->ItemIndex(), 0);
        // The offscreen platform leaves no window active once a box closes.
        const auto activate = [&] {
            QApplication::setActiveWindow(ControlWidget(dialog));
            ASSERT_TRUE(
                WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(dialog); }));
        };
        activate();
        Focus(dialog.FontBox);
        ModalAnswerer chosen;
        chosen
            .Dialog([&](QFileDialog& d) {
                TypeFileName(d, QString::fromStdString(copy));
                Accept(d);
            })
            .Run([] { input::Key(Qt::Key_Down); });
        activate();
        EXPECT_EQ(dialog.FontBox->Text(), "Fixed (6x13.pcf.gz)");
        EXPECT_EQ(dialog.TextFont().Path(), copy);

        Focus(dialog.TextEdit);
        input::Type('H', Qt::ShiftModifier);
        input::Type('i');
        Focus(dialog.PixelBox);
        input::Key(Qt::Key_T);
        QWidget* box = ControlWidget(*dialog.PixelBox);
        input::Click(box, At(dialog, 10, 5));
        EXPECT_TRUE(editor.TextFloating());
        EXPECT_EQ(editor.Screen(), drawn(10, 5));
        // Two characters of 6 x 13 make a block 12 wide and 13 high, with its top left corner at
        // the clicked cell.
        EXPECT_EQ(dialog.StatusLabel->Caption(), "text 12 x 13 at x 10, y 5");
        // The arrow keys place it, Shift by eight; a drag on it moves it.
        input::Key(Qt::Key_Right);
        input::Key(Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(editor.Screen(), drawn(11, 13));
        EXPECT_EQ(dialog.StatusLabel->Caption(), "text 12 x 13 at x 11, y 13");
        // The press is inside the floating block, which covers x 11 to 22 and y 13 to 25, so it
        // takes hold of the text. Moving from (13, 20) to (33, 30) shifts it by (20, 10), from
        // (11, 13) to (31, 23).
        input::MouseAt(box, At(dialog, 13, 20), input::Mouse::Press, Qt::LeftButton,
                       Qt::LeftButton);
        input::MouseAt(box, At(dialog, 33, 30), input::Mouse::Move, Qt::NoButton, Qt::LeftButton);
        input::MouseAt(box, At(dialog, 33, 30), input::Mouse::Release, Qt::LeftButton,
                       Qt::NoButton);
        EXPECT_EQ(editor.Screen(), drawn(31, 23));
        // Changing the text changes it where it floats.
        Focus(dialog.TextEdit);
        input::Key(Qt::Key_Backspace);
        EXPECT_EQ(editor.Screen().black, [&] {
            render::MonoImage screen(96, 48);
            formats::DrawTextAt(*formats::ReadFontFile(copy), "H", screen, 31, 23);
            return screen.black;
        }());
        input::Type('i');
        // Enter puts it down: a click then floats a new one.
        Focus(dialog.PixelBox);
        input::Key(Qt::Key_Return);
        EXPECT_FALSE(editor.TextFloating());
        EXPECT_EQ(editor.Selection(), std::nullopt);
        EXPECT_EQ(editor.Screen(), drawn(31, 23));
        EXPECT_TRUE(dialog.Visible()) << "Enter with the Text tool writes, it does not close";
        // Undo steps back through the text's changes and its drag.
        for (int i = 0; i < 3; ++i) {
            input::Key(Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(editor.Screen(), drawn(11, 13));
        input::Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(editor.Screen(), drawn(31, 23));
        edited = editor.Screen();
        // The Text tool is still chosen and Enter would go to it, so the dialog is ended with the
        // button.
        dialog.OkBtn->Click();
    });
    EXPECT_EQ(form->ScreenImage(), edited);
}

TEST_F(EditPixelsTest, EveryControlHasANameForScreenReaders) {
    WithEditor([&](TEditForm& dialog) {
        for (TControl* control : dialog.Controls()) {
            // Controls that are not windowed are passed over. The control's own name is printed on
            // failure, since an empty accessible name would not tell which one it was.
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
                EXPECT_FALSE(QAccessible::queryAccessibleInterface(ControlWidget(*windowed))
                                 ->text(QAccessible::Name)
                                 .isEmpty())
                    << windowed->Name();
            }
        }
        input::Key(Qt::Key_Escape);
    });
}

}  // namespace
