// The Frames dialog driven as a person drives it: opened with Ctrl+F on the
// screen as one frame, an animation opened through its own file dialog and
// files dropped on the strip in name order, the strip edited and played
// from the keyboard, a frame edited over the onion skin, Adjust on the
// frames of pictures, saving, and OK as one step of the window's undo.
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "../graphics/BmpBuilder.h"
#include "DropEvents.h"
#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/AdjustFrm.h"
#include "app/EditFrm.h"
#include "app/FrameFiles.h"
#include "app/FramesFrm.h"
#include "app/Qibdropfile.h"
#include "app/model/ScreenImage.h"
#include "formats/Layouts.h"
#include "formats/write/GifWriter.h"
#include "vcl/qt/WidgetRef.h"
#include "windowing/Input.h"

using namespace vcl;

namespace {

render::MonoImage Pattern(int seed) {
    render::MonoImage screen(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            screen.SetBlack(x, y, (x / 4 + y / 4 + seed) % 3 == 0);
        }
    }
    return screen;
}

Bytes ScreenFile(const render::MonoImage& screen) {
    return formats::Pack(screen, formats::Layout{});
}

// Once the dialog that find gives is the active window, runs action on it
// and closes it if action left it open. It polls, as a person looks for a
// window, so that the dialog may open inside a wait of the caller's.
template <class Dialog>
void WhenActive(const std::function<Dialog*()>& find, const std::function<void(Dialog&)>& action,
                bool& ran) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, find, action, &ran] {
        Dialog* dialog = find();
        if (dialog == nullptr || QApplication::activeWindow() != ControlWidget(*dialog) ||
            ControlWidget(*dialog)->focusWidget() == nullptr) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        ran = true;
        action(*dialog);
        if (Dialog* still = find(); still != nullptr && still->Visible()) {
            still->Close();
        }
    });
    timer->start(20);
}

// Answers the next file dialog, opened over the Frames dialog (which is
// modal itself), with action, polling as a person would look for it.
class FileDialogAnswer {
  public:
    explicit FileDialogAnswer(std::function<void(QFileDialog&)> action)
        : action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                timer_.stop();
                answered_ = true;
                action_(*dialog);
            }
        });
        timer_.start(20);
    }
    ~FileDialogAnswer() { EXPECT_TRUE(answered_) << "no file dialog appeared"; }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

  private:
    std::function<void(QFileDialog&)> action_;
    QTimer timer_;
    bool answered_ = false;
};

class FramesTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->Show();
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
    }

    // Ctrl+F, then action on the Frames dialog.
    void WithFrames(const std::function<void(TFramesForm&)>& action) {
        bool ran = false;
        WhenActive<TFramesForm>([this] { return form->FramesForm(); }, action, ran);
        input::Key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(ran) << "the Frames dialog did not open";
        WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); });
    }

    static std::vector<std::string> Items(TFramesForm& dialog) { return dialog.StripList->Items(); }

    // Alt and a button's letter: the button goes down and up, then clicks;
    // waits until done holds.
    static void Press(int key, const std::function<bool()>& done) {
        input::Key(key, Qt::AltModifier);
        EXPECT_TRUE(WaitUntil(done)) << "Alt+" << QKeySequence(key).toString().toStdString();
    }

    // The offscreen platform activates a window only the first time it is
    // shown: the dialog is made active again once a dialog it opened is gone.
    static void Activate(TFramesForm& dialog) {
        QWidget* window = ControlWidget(dialog);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; }));
    }

    static void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    TempDir dir;
};

TEST_F(FramesTest, AnAnimationOpensPlaysAndOkPutsTheChosenFrameOnTheScreenAsOneUndoStep) {
    const std::string gif = dir.Write(
        "walk.gif", formats::WriteGif({Pattern(0), Pattern(1), Pattern(2)}, {100, 40, 60}));
    const render::MonoImage before = form->ScreenImage();
    WithFrames([&](TFramesForm& dialog) {
        // It starts from the screen, as a single frame.
        EXPECT_EQ(Items(dialog), std::vector<std::string>{"Frame 1, 100 ms"});
        EXPECT_EQ(dialog.Strip().Frame(0).screen, before);
        // A screen reader finds the strip by its label and walks its items.
        QWidget* list = ControlWidget(*dialog.StripList);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->text(QAccessible::Name), "Frames:");

        {
            const FileDialogAnswer answer([&](QFileDialog& d) {
                EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
                TypeFileName(d, QString::fromStdString(gif));
                Accept(d);
            });
            Press(Qt::Key_O, [&] { return dialog.Strip().Count() == 3; });
        }
        Activate(dialog);
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Frame 1, 100 ms", "Frame 2, 40 ms",
                                                           "Frame 3, 60 ms"}));
        EXPECT_EQ(access->childCount(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dialog.Strip().Frame(static_cast<std::size_t>(k)).screen, Pattern(k));
        }

        // Play steps through the frames at their durations, looping; Stop ends it.
        Press(Qt::Key_P, [&] { return dialog.Playing(); });
        EXPECT_EQ(dialog.PlayBtn->Caption(), "Sto&p");
        for (const std::size_t next : {1u, 2u, 0u}) {
            EXPECT_TRUE(WaitUntil([&] { return dialog.Strip().Current() == next; })) << next;
            EXPECT_EQ(dialog.StripList->ItemIndex(), static_cast<int>(next));
        }
        Press(Qt::Key_P, [&] { return !dialog.Playing(); });

        // The second frame from the keyboard, then OK.
        Focus(dialog.StripList);
        input::Key(Qt::Key_Home);
        input::Key(Qt::Key_Down);
        EXPECT_EQ(dialog.Strip().Current(), 1u);
        input::Key(Qt::Key_Return);
    });
    EXPECT_EQ(form->ScreenImage(), Pattern(1));
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), before) << "one step";
    // Load still refuses GIF as it does without the dialog.
    EXPECT_THROW(form->LoadPictureFile(gif), EInvalidGraphic);
}

TEST_F(FramesTest, TheStripIsEditedFromTheKeyboardAndAFrameOverTheOnionSkin) {
    form->LoadPictureFile(dir.Write("first.bit", ScreenFile(Pattern(0))));
    WithFrames([&](TFramesForm& dialog) {
        // A blank frame after the first, and a copy of it.
        Press(Qt::Key_B, [&] { return dialog.Strip().Count() == 2; });
        Press(Qt::Key_C, [&] { return dialog.Strip().Count() == 3; });
        Focus(dialog.DurationEdit);
        dialog.DurationEdit->SelectAll();
        for (const char digit : std::string("250")) {
            input::Type(digit);
        }
        // The copy one place earlier.
        Press(Qt::Key_L, [&] { return dialog.Strip().Current() == 1; });
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Frame 1, 100 ms", "Frame 2, 250 ms",
                                                           "Frame 3, 100 ms"}));
        EXPECT_EQ(dialog.Strip().Current(), 1u);
        Press(Qt::Key_D, [&] { return dialog.Strip().Count() == 2; });

        // Edit Pixels shows the frame before faintly beneath the white cells.
        bool edited = false;
        WhenActive<TEditForm>(
            [&] { return dialog.EditForm(); },
            [&](TEditForm& editor) {
                const QImage shown = ControlWidget(*editor.PixelBox)->grab().toImage();
                const int cell = editor.Zoom();
                const auto at = [&](int x, int y) {
                    return shown.pixelColor(x * cell + cell / 2, y * cell + cell / 2);
                };
                EXPECT_NE(at(0, 0), Qt::white) << "frame 1 is black there, shown faintly";
                EXPECT_NE(at(0, 0), Qt::black);
                EXPECT_EQ(at(4, 0), Qt::white) << "white in both frames";
                input::Click(ControlWidget(*editor.PixelBox), {17 * cell + 1, 21 * cell + 1});
                input::Key(Qt::Key_Return);
            },
            edited);
        Press(Qt::Key_E, [&] { return edited && dialog.EditForm() == nullptr; });
        Activate(dialog);
        render::MonoImage expected(96, 48);
        expected.SetBlack(17, 21, true);
        EXPECT_EQ(dialog.Strip().Frame(1).screen, expected);

        // Saved as numbered screen files, named as vux convert names frames.
        const std::string name = dir.File("strip.bit");
        EXPECT_EQ(app::SaveFrames(dialog.Strip(), app::SaveKindOf(name, 1), name), "");
        EXPECT_EQ(ReadBytes(dir.File("strip-000.bit")), ScreenFile(Pattern(0)));
        EXPECT_EQ(ReadBytes(dir.File("strip-001.bit")), ScreenFile(expected));
        EXPECT_FALSE(std::filesystem::exists(dir.File("strip.bit")));
        input::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(form->ScreenImage(), Pattern(0)) << "Cancel leaves the screen";
}

TEST_F(FramesTest, DroppedFilesOpenInNameOrderAndAdjustChangesTheFramesOfPictures) {
    // A picture of the third frame (24 bits) and two screen files.
    BmpFields fields;
    fields.width = 96;
    fields.height = 48;
    fields.bitCount = 24;
    const render::MonoImage third = Pattern(2);
    fields.pixels = Rows(96, 48, 24, [&](int x, int y) {
        return Bgr(third.Black(x, y) ? vcl::clBlack : vcl::clWhite);
    });
    const std::string picture = dir.Write("c.bmp", BuildBmp(fields));
    const std::string first = dir.Write("a.bit", ScreenFile(Pattern(0)));
    const std::string second = dir.Write("b.bit", ScreenFile(Pattern(1)));
    WithFrames([&](TFramesForm& dialog) {
        ASSERT_TRUE(dialog.StripDrop->EnableDrop());
        droptest::DropFiles(ControlWidget(dialog), {picture, second, first});
        ASSERT_TRUE(droptest::ServeUntil([&] { return dialog.Strip().Count() == 3; }));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dialog.Strip().Frame(static_cast<std::size_t>(k)).screen, Pattern(k));
        }
        EXPECT_EQ(dialog.Strip().Frame(0).picture, nullptr);
        EXPECT_NE(dialog.Strip().Frame(2).picture, nullptr);

        // Invert in Adjust: the picture's frame changes, the screen files' do not.
        bool adjusted = false;
        WhenActive<TAdjustForm>([&] { return dialog.AdjustForm(); },
                                [&](TAdjustForm& adjust) {
                                    adjust.InvertBox->SetChecked(true);
                                    input::Key(Qt::Key_Return);
                                },
                                adjusted);
        Press(Qt::Key_A, [&] { return adjusted && dialog.AdjustForm() == nullptr; });
        Activate(dialog);
        EXPECT_EQ(dialog.Strip().Frame(2).screen, app::Inverted(Pattern(2)));
        EXPECT_EQ(dialog.Strip().Frame(1).screen, Pattern(1));
        input::Key(Qt::Key_Escape);
    });
}

}  // namespace
