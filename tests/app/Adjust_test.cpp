// The window's additions, driven as a person drives them: the context menu
// and its shortcuts, Adjust Picture with its controls, OK and Cancel, undo
// and redo through loads, adjustments and pastes, the clipboard and zoom.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "../graphics/GraphicsTestSupport.h"
#include "DiscPicture.h"
#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/AdjustFrm.h"
#include "app/model/ScreenImage.h"
#include "render/Render.h"
#include "vcl/Clipbrd.h"
#include "vcl/qt/WidgetRef.h"
#include "windowing/Input.h"

using namespace vcl;

namespace {

// Drives the main window and its Adjust Picture dialog with real key and mouse events, then
// compares the resulting screens, kept pictures, option texts and undo states. The fixture shows
// the window and makes it active, since the shortcuts go to the active window. Tests load a 300
// pixel wide disc picture or work on the 96x48 logo the window starts with. Dialog work goes
// through WithAdjust, which opens the dialog by its shortcut, runs the test's steps inside it and
// waits until the main window is active again. Inside those steps, Focus has to come before keys
// meant for one control.
class AdjustTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->Show();
        ASSERT_TRUE(
            WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); }));
        // The clipboard outlives a single test, and its contents decide whether Paste is enabled,
        // so what an earlier test copied must be gone before the menu is examined.
        Clipboard()->Clear();
    }

    // Loads the disc picture, answering the bit-depth warning.
    void LoadDisc() {
        const std::string path = dir.Write("disc.bmp", DiscPicture());
        // The answer is set up before the load starts, because the load shows its warning box and
        // does not go on until that box is closed.
        ModalAnswerer answer;
        answer.Press("OK");
        answer.Run([&] { form->LoadPictureFile(path); });
        // The offscreen platform leaves no window active once a box closes.
        QWidget* window = ControlWidget(*form);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; }));
    }

    // Presses the keys that open Adjust Picture (Ctrl+J unless told) and,
    // once its dialog is the active window, lets action drive it; action
    // should end it (Enter, Escape).
    void WithAdjust(const std::function<void(TAdjustForm&)>& action, int key = Qt::Key_J) {
        // Read after the key press returns, so a dialog that did not open is reported as a failure
        // instead of the action being skipped silently.
        bool opened = false;
        // Queued before the key press, because that call stays inside the dialog until it closes.
        // The timer then fires in the dialog's own event loop. It captures this function's locals
        // by reference, so it has to run before the function returns.
        QTimer::singleShot(0, [&] {
            const auto active = [&] {
                TAdjustForm* dialog = form->AdjustForm();
                // Being created is not enough: the action sends keys at once, so the dialog must
                // also be the active window and have a control holding the focus.
                return dialog != nullptr &&
                       QApplication::activeWindow() == ControlWidget(*dialog) &&
                       ControlWidget(*dialog)->focusWidget() != nullptr;
            };
            if (WaitUntil(active)) {
                opened = true;
                action(*form->AdjustForm());
            }
            // An action that leaves the dialog open would keep the key press below from returning.
            // The form can still exist after Enter or Escape has hidden it, hence the test for
            // Visible as well.
            if (form->AdjustForm() != nullptr && form->AdjustForm()->Visible()) {
                form->AdjustForm()->Close();
            }
        });
        input::Key(key, Qt::ControlModifier);
        EXPECT_TRUE(opened) << "Adjust Picture did not open";
        // The next shortcut a test sends is meant for the main window, which becomes active again
        // only some time after the dialog closes.
        WaitUntil([&] { return QApplication::activeWindow() == ControlWidget(*form); });
    }

    // Gives the control the focus and waits until it reports having it, so that the next key
    // reaches it. A failed wait is recorded and ends this helper alone; the caller's following
    // lines still run.
    static void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
    }

    // The texts of the open menu's entries ("" for a line), with their state.
    static std::vector<std::string> Entries(const QMenu& menu) {
        // The texts are copied out because the menu is only at hand during the popup callback.
        // Only the top level is listed, so a submenu such as Zoom counts as one entry by its
        // title.
        std::vector<std::string> entries;
        for (const QAction* action : menu.actions()) {
            std::string entry = action->isSeparator() ? "" : action->text().toStdString();
            if (!action->isEnabled()) {
                entry += " (disabled)";
            }
            entries.push_back(entry);
        }
        return entries;
    }

    TempDir dir;
};

TEST_F(AdjustTest, TheContextMenuOpensOnTheImageAndTheWindowWithItsItemsEnabledAsTheyCanAct) {
    // The point (2, 2) lies inside the image for the first place. On the form it lies outside the
    // image, which starts at (32, 8), so the window's own background is tested too.
    for (QWidget* place : {ControlWidget(*form->VuxImage), ControlWidget(*form)}) {
        std::vector<std::string> entries;
        input::WithPopupMenu(
            [&] {
                input::Click(place, {2, 2}, Qt::RightButton);
            },
            [&](QMenu& menu) { entries = Entries(menu); });
        const std::vector<std::string> expected = {"&Adjust Picture...\tCtrl+J",
                                                   "&Edit Pixels...\tCtrl+E",
                                                   "&Frames...\tCtrl+F",
                                                   "",
                                                   "&Undo\tCtrl+Z (disabled)",
                                                   "&Redo\tCtrl+Y (disabled)",
                                                   "",
                                                   "&Copy\tCtrl+C",
                                                   "&Paste\tCtrl+V (disabled)",
                                                   "",
                                                   "&Invert\tCtrl+I",
                                                   "&Zoom"};
        EXPECT_EQ(entries, expected);
    }
    // Shift+F10 opens it too; after an Invert, Undo can act.
    input::Key(Qt::Key_I, Qt::ControlModifier);
    std::vector<std::string> entries;
    input::WithPopupMenu([&] { input::Key(Qt::Key_F10, Qt::ShiftModifier); },
                         [&](QMenu& menu) { entries = Entries(menu); });
    // An assertion rather than an expectation, because the next line indexes the list. Entry 4 is
    // Undo: three commands and a separator come before it.
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[4], "&Undo\tCtrl+Z");
}

TEST_F(AdjustTest, ZoomGrowsTheWindowWithTheImageAndKeepsItsButtonsAndOneIsTheFirstWindow) {
    // Reads the live values at each call, in a fixed order that the expected lists below follow:
    // client size, image rectangle, the positions of Load and Save, zoom.
    const auto layout = [&] {
        return std::vector<int>{
            form->ClientWidth(),   form->ClientHeight(),    form->VuxImage->Left(),
            form->VuxImage->Top(), form->VuxImage->Width(), form->VuxImage->Height(),
            form->LoadBtn->Left(), form->LoadBtn->Top(),    form->SaveBtn->Left(),
            form->SaveBtn->Top(),  form->VuxImage->Zoom()};
    };
    const std::vector<int> first = layout();
    EXPECT_EQ(first, (std::vector<int>{160, 94, 32, 8, 96, 48, 8, 64, 88, 64, 1}));
    for (int zoom = 2; zoom <= 4; ++zoom) {
        input::Key(Qt::Key_Plus, Qt::ControlModifier);
        // At zoom 2 the image is 192x96 and the client area 256x142. The image keeps its corner at
        // (32, 8), both buttons move down to 112, and Save moves right to 184 while Load stays at
        // 8.
        EXPECT_EQ(layout(),
                  (std::vector<int>{96 * zoom + 64, 48 * zoom + 46, 32, 8, 96 * zoom, 48 * zoom, 8,
                                    48 * zoom + 16, 96 * zoom - 8, 48 * zoom + 16, zoom}));
        EXPECT_EQ(ControlWidget(*form)->size(), QSize(96 * zoom + 64, 48 * zoom + 46));
    }
    input::Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->Zoom(), 4) << "4x is the largest";
    // Three presses lead from 4 to 1; the fourth checks that zooming out stops at 1, with the
    // layout exactly as it was at the start.
    for (int i = 0; i < 4; ++i) {
        input::Key(Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(layout(), first);
    // The menu's 3x item.
    form->Zoom3Item->Click();
    EXPECT_EQ(form->Zoom(), 3);
}

TEST_F(AdjustTest, EveryControlOfTheDialogChangesThePreviewAndTheOptionsShown) {
    LoadDisc();
    // The steps build on one another, so their order matters: each starts from the settings the
    // earlier ones left. The options text is a part to be found in the whole line, since unrelated
    // options gather around it.
    const struct {
        const char* what;
        std::function<void(TAdjustForm&)> change;
        const char* options;
    } steps[] = {
        {"placement",
         [](TAdjustForm& d) {
             Focus(d.PlacementBox);
             input::Key(Qt::Key_Down);
         },
         "--fit"},
        {"arrow keys on the preview",
         [](TAdjustForm& d) {
             Focus(d.PreviewBox);
             // Left moves the picture by one screen pixel and Shift with Down by eight, which is
             // where 11,8 comes from: the fitted picture started at 12,0.
             input::Key(Qt::Key_Left);
             input::Key(Qt::Key_Down, Qt::ShiftModifier);
         },
         "--fit --offset 11,8"},
        {"a drag of the preview",
         [](TAdjustForm& d) {
             QWidget* box = ControlWidget(*d.PreviewBox);
             // The pointer goes 9 to the right and 6 up. The preview shows each screen pixel three
             // wide and high, so the offset changes by 3 and -2, from 11,8 to 14,6.
             input::MouseAt(box, {100, 60}, input::Mouse::Press, Qt::LeftButton, Qt::LeftButton);
             input::MouseAt(box, {109, 54}, input::Mouse::Move, Qt::NoButton, Qt::LeftButton);
             input::MouseAt(box, {109, 54}, input::Mouse::Release, Qt::LeftButton, Qt::NoButton);
         },
         "--fit --offset 14,6"},
        {"dithering",
         [](TAdjustForm& d) {
             Focus(d.DitherBox);
             // Two steps down from the first entry select index 2, Atkinson. The later dithering
             // steps count on from there, so a new entry in the list would shift them.
             input::Key(Qt::Key_Down);
             input::Key(Qt::Key_Down);
         },
         "--dither atkinson"},
        {"brightness",
         [](TAdjustForm& d) {
             Focus(d.BrightnessBar);
             input::Key(Qt::Key_PageUp);
         },
         "--brightness"},
        {"contrast",
         [](TAdjustForm& d) {
             Focus(d.ContrastBar);
             input::Key(Qt::Key_PageUp);
         },
         "--contrast"},
        {"gamma",
         [](TAdjustForm& d) {
             Focus(d.GammaBar);
             input::Key(Qt::Key_PageUp);
         },
         "--gamma"},
        {"threshold",
         [](TAdjustForm& d) {
             Focus(d.ThresholdBar);
             input::Key(Qt::Key_PageUp);
         },
         "--threshold"},
        {"invert",
         [](TAdjustForm& d) {
             Focus(d.InvertBox);
             input::Key(Qt::Key_Space, Qt::NoModifier, " ");
         },
         "--invert"},
        {"dithering: Bayer",
         [](TAdjustForm& d) {
             Focus(d.DitherBox);
             input::Key(Qt::Key_Down);
         },
         "--dither bayer"},
        {"Bayer size",
         [](TAdjustForm& d) {
             Focus(d.BayerSizeBox);
             input::Key(Qt::Key_Up);
         },
         "--dither bayer --bayer-size 4"},
        {"linear light",
         [](TAdjustForm& d) {
             Focus(d.LinearBox);
             input::Key(Qt::Key_Space, Qt::NoModifier, " ");
         },
         "--bayer-size 4 --linear"},
        {"dithering: Stucki",
         [](TAdjustForm& d) {
             Focus(d.DitherBox);
             // The expected text has --linear directly after the dither name, so it also checks
             // that the Bayer size chosen earlier is no longer given for a dither that does not
             // use it.
             input::Key(Qt::Key_Down);
             input::Key(Qt::Key_Down);
         },
         "--dither stucki --linear"},
        {"serpentine",
         [](TAdjustForm& d) {
             Focus(d.SerpentineBox);
             input::Key(Qt::Key_Space, Qt::NoModifier, " ");
         },
         "--dither stucki --linear --serpentine"},
        {"auto levels",
         [](TAdjustForm& d) {
             Focus(d.AutoLevelsBox);
             input::Key(Qt::Key_Space, Qt::NoModifier, " ");
         },
         "--auto-levels"},
        {"sharpen",
         [](TAdjustForm& d) {
             Focus(d.SharpenBar);
             input::Key(Qt::Key_PageUp);
         },
         "--sharpen 10"},
        {"dithering: blue noise",
         [](TAdjustForm& d) {
             Focus(d.DitherBox);
             // With --invert directly after --linear, the text shows that --serpentine, still
             // given for Stucki, has dropped out for blue noise.
             input::Key(Qt::Key_End);
         },
         "--dither blue-noise --linear --invert"},
        {"a rectangle dragged with Crop checked",
         [](TAdjustForm& d) {
             // With Crop checked, the same kind of drag that moved the picture earlier now draws a
             // rectangle. Only the presence of --crop with a value is checked, not its numbers.
             Focus(d.CropBox);
             input::Key(Qt::Key_Space, Qt::NoModifier, " ");
             QWidget* box = ControlWidget(*d.PreviewBox);
             input::MouseAt(box, {60, 30}, input::Mouse::Press, Qt::LeftButton, Qt::LeftButton);
             input::MouseAt(box, {150, 90}, input::Mouse::Move, Qt::NoButton, Qt::LeftButton);
             input::MouseAt(box, {150, 90}, input::Mouse::Release, Qt::LeftButton, Qt::NoButton);
         },
         "--crop "},
    };
    WithAdjust([&](TAdjustForm& dialog) {
        EXPECT_EQ(dialog.VuxEdit->Text(), "");
        for (const auto& step : steps) {
            // A copy, so that the change cannot alter it and the comparison below really sets the
            // old preview against the new one.
            const render::MonoImage before = dialog.Adjuster().Preview();
            step.change(dialog);
            EXPECT_NE(dialog.Adjuster().Preview(), before) << step.what;
            EXPECT_NE(dialog.VuxEdit->Text().find(step.options), std::string::npos)
                << step.what << ": " << dialog.VuxEdit->Text();
            // Renders the kept picture afresh from the settings, so a preview that went stale or
            // was built up step by step with a difference would show.
            EXPECT_EQ(
                dialog.Adjuster().Preview(),
                render::Render(form->KeptPicture(), app::OptionsOf(dialog.Adjuster().Settings())))
                << step.what;
        }
        // Each slider shows its value.
        EXPECT_EQ(dialog.BrightnessValue->Caption(), "10");
        EXPECT_EQ(dialog.ContrastValue->Caption(), "10");
        EXPECT_EQ(dialog.GammaValue->Caption(), "1.10");
        EXPECT_EQ(dialog.ThresholdValue->Caption(), "144");
        EXPECT_EQ(dialog.SharpenValue->Caption(), "10");
        // The options can be copied; Reset brings the picture as loaded back.
        input::Click(ControlWidget(*dialog.CopyVuxBtn), {5, 5});
        EXPECT_EQ(Clipboard()->AsText(), dialog.VuxEdit->Text());
        input::Click(ControlWidget(*dialog.ResetBtn), {5, 5});
        EXPECT_EQ(dialog.VuxEdit->Text(), "");
        EXPECT_EQ(dialog.ThresholdBar->Position(), 128);
        EXPECT_EQ(dialog.PlacementBox->ItemIndex(), 0);
        EXPECT_EQ(dialog.Adjuster().Preview(), form->ScreenImage());
        EXPECT_EQ(dialog.ThresholdValue->Caption(), "128");
        EXPECT_FALSE(dialog.LinearBox->Checked());
        EXPECT_FALSE(dialog.CropBox->Checked());
        input::Key(Qt::Key_Escape);
    });
}

TEST_F(AdjustTest, EveryControlHasANameForScreenReaders) {
    WithAdjust([&](TAdjustForm& dialog) {
        for (TControl* control : dialog.Controls()) {
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
                // Fails only when both sources are empty: a name set on the widget itself, or one
                // that Qt's accessibility interface works out, for instance from a button's text.
                EXPECT_FALSE(ControlWidget(*windowed)->accessibleName().isEmpty() &&
                             QAccessible::queryAccessibleInterface(ControlWidget(*windowed))
                                 ->text(QAccessible::Name)
                                 .isEmpty())
                    << windowed->Name();
            }
        }
        input::Key(Qt::Key_Escape);
    });
}

TEST_F(AdjustTest, OkIsOneUndoableStepAndCancelLeavesTheScreen) {
    LoadDisc();
    const render::MonoImage loaded = form->ScreenImage();
    EXPECT_EQ(form->KeptPicture().PixelFormat(), pf24bit) << "kept as loaded";
    EXPECT_EQ(form->KeptPicture().Width(), 300);

    WithAdjust([&](TAdjustForm& dialog) {
        Focus(dialog.PlacementBox);
        input::Key(Qt::Key_Down);
        input::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(form->ScreenImage(), loaded) << "Cancel";

    render::MonoImage adjusted;
    WithAdjust([&](TAdjustForm& dialog) {
        Focus(dialog.PlacementBox);
        input::Key(Qt::Key_Down);
        Focus(dialog.DitherBox);
        input::Key(Qt::Key_Down);
        input::Key(Qt::Key_Down);
        EXPECT_EQ(dialog.VuxEdit->Text(), "--fit --dither atkinson");
        // Taken before Return, while the dialog and its model are still there to ask.
        adjusted = dialog.Adjuster().Preview();
        input::Key(Qt::Key_Return);
    });
    EXPECT_EQ(form->ScreenImage(), adjusted);
    EXPECT_NE(adjusted, loaded);

    // Adjust again starts from the settings the screen was made with.
    WithAdjust([&](TAdjustForm& dialog) {
        EXPECT_EQ(dialog.VuxEdit->Text(), "--fit --dither atkinson");
        EXPECT_EQ(dialog.DitherBox->ItemIndex(), 2);
        input::Key(Qt::Key_Escape);
    });

    input::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), loaded);
    input::Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->ScreenImage(), adjusted);
    input::Key(Qt::Key_Z, Qt::ControlModifier);
    input::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->ScreenImage(), adjusted) << "Ctrl+Shift+Z redoes too";
}

// A pasted picture larger than the screen has no screen of its own yet: it
// opens on the best start, fitted with Floyd-Steinberg in linear light, and
// Reset goes back there. What is chosen for it is where Adjust opens again.
TEST_F(AdjustTest, APastedLargePictureOpensFittedInLinearLightAndKeepsTheSettingsChosen) {
    vcl::TBitmap disc;
    disc.LoadFromFile(dir.Write("disc.bmp", DiscPicture()));
    Clipboard()->Assign(disc);
    const char* const best = "--fit --dither floyd-steinberg --linear";
    WithAdjust(
        [&](TAdjustForm& dialog) {
            EXPECT_EQ(dialog.VuxEdit->Text(), best);
            EXPECT_EQ(dialog.Adjuster().Preview(),
                      render::Render(dialog.Adjuster().Picture(),
                                     app::OptionsOf(dialog.Adjuster().Settings())));
            // Home selects the first entry, the plain placement and no dithering. The linear
            // setting then has no effect and disappears from the options.
            Focus(dialog.PlacementBox);
            input::Key(Qt::Key_Home);
            Focus(dialog.DitherBox);
            input::Key(Qt::Key_Home);
            EXPECT_EQ(dialog.VuxEdit->Text(), "") << "linear light needs a dither";
            input::Key(Qt::Key_Return);
        },
        Qt::Key_V);
    WithAdjust([&](TAdjustForm& dialog) {
        EXPECT_EQ(dialog.PlacementBox->ItemIndex(), 0);
        EXPECT_EQ(dialog.VuxEdit->Text(), "");
        // Reset returns to the settings the pasted picture first opened with, not to the ones just
        // accepted, and not to the empty options a loaded file goes back to.
        input::Click(ControlWidget(*dialog.ResetBtn), {5, 5});
        EXPECT_EQ(dialog.VuxEdit->Text(), best);
        EXPECT_TRUE(dialog.LinearBox->Checked());
        input::Key(Qt::Key_Escape);
    });
}

TEST_F(AdjustTest, UndoAndRedoGoThroughLoadsInversionsAndPastes) {
    const render::MonoImage logo = form->ScreenImage();
    EXPECT_FALSE(form->CanUndo());
    LoadDisc();
    const render::MonoImage loaded = form->ScreenImage();
    input::Key(Qt::Key_C, Qt::ControlModifier);  // Copy
    input::Key(Qt::Key_I, Qt::ControlModifier);  // Invert
    const render::MonoImage inverted = form->ScreenImage();
    EXPECT_EQ(inverted, app::Inverted(loaded));

    // Paste opens Adjust on the clipboard's picture; OK as it opens gives
    // the copied screen back.
    WithAdjust(
        [&](TAdjustForm& dialog) {
            // The copied screen is exactly 96x48, so it opens with default settings instead of
            // fitted. The copy was made before the invert, so accepting it gives the loaded
            // screen.
            EXPECT_EQ(dialog.Adjuster().Picture().Width(), 96);
            EXPECT_EQ(dialog.Adjuster().Picture().Height(), 48);
            input::Key(Qt::Key_Return);
        },
        Qt::Key_V);
    EXPECT_EQ(form->ScreenImage(), loaded);
    EXPECT_EQ(form->KeptPicture().Width(), 96) << "the pasted picture is kept";

    // Undo order, newest first: the paste gives way to the inverted screen, then the disc as
    // loaded, then the logo the window started with.
    const render::MonoImage expected[] = {inverted, loaded, logo};
    for (const auto& screen : expected) {
        input::Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->ScreenImage(), screen);
    }
    EXPECT_FALSE(form->CanUndo());
    EXPECT_EQ(form->KeptPicture().Width(), 96) << "the logo";
    for (int i = 0; i < 3; ++i) {
        input::Key(Qt::Key_Y, Qt::ControlModifier);
    }
    EXPECT_EQ(form->ScreenImage(), loaded);
    EXPECT_FALSE(form->CanRedo());
}

TEST_F(AdjustTest, CopyPutsTheScreenBlackOnWhiteAndPastedFileNamesLoadAsADropWould) {
    input::Key(Qt::Key_C, Qt::ControlModifier);
    const std::unique_ptr<TBitmap> copied = Clipboard()->GetBitmap();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(app::ScreenOf(*copied), form->ScreenImage());
    EXPECT_EQ(copied->Width(), 96);
    EXPECT_EQ(copied->Height(), 48);

    // One bit per pixel: 96 x 48 / 8 = 576 bytes. The lowest bit of the first byte is the top left
    // pixel, and a set bit is black.
    Bytes screenFile(576, 0);
    screenFile[0] = 0x01;
    Clipboard()->SetFileNames({dir.Write("one.bit", screenFile)});
    // No dialog is handled here: file names on the clipboard load directly, while a pasted picture
    // opens Adjust.
    input::Key(Qt::Key_V, Qt::ControlModifier);
    render::MonoImage expected(96, 48);
    expected.SetBlack(0, 0, true);
    EXPECT_EQ(form->ScreenImage(), expected);
    EXPECT_EQ(app::ScreenOf(form->KeptPicture()), expected) << "a screen file is its own picture";
    EXPECT_TRUE(form->CanUndo());
}

}  // namespace
