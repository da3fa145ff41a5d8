// The window's additions on Windows, driven through the real controls and
// keys: the context menu, Adjust Picture with OK and Cancel, undo and redo
// through a Load, an Adjust and a Paste, Copy then Paste, and zoom.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../../app/DiscPicture.h"
#include "../windowing/Input.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/AdjustFrm.h"
#include "app/MainFrm.h"
#include "app/model/ScreenImage.h"
#include "render/Render.h"
#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

using namespace vcl;

namespace {

// Each test gets a fresh main form, and TearDown destroys it while dir's folder still exists.
// LoadDisc and WithAdjust wrap the two modal situations, a message box and the Adjust Picture
// dialog.
class AdjustTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(Application);
        form->Show();
        // A fatal failure here skips the test body, so no test sends keys before the main form is
        // the active window.
        ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); }));
        // The clipboard outlives a test. A picture left by an earlier Copy would enable Paste,
        // which the context menu test expects to be disabled.
        Clipboard()->Clear();
    }
    void TearDown() override { form.reset(); }

    // Loading the disc brings up a message box, and LoadPictureFile does not return until it is
    // answered. The answer is therefore queued before Run makes the call.
    void LoadDisc() {
        const std::string path = dir.Write("disc.bmp", DiscPicture());
        ModalAnswerer answer;
        answer.Press("OK");
        answer.Run([&] { form->LoadPictureFile(path); });
    }

    // Presses Ctrl with key and, once Adjust Picture is the active window,
    // lets action drive it; action should end it.
    void WithAdjust(const std::function<void(TAdjustForm&)>& action, WORD key = 'J') {
        input::WhenOpen(
            [&] {
                // The form has no dialog until the key has been handled, so null means "not open
                // yet" rather than a failure.
                TAdjustForm* dialog = form->AdjustForm();
                if (dialog == nullptr) {
                    return false;
                }
                ::HWND window = TWidgetRef::Of(*dialog);
                // Being visible is not enough: the dialog must also be active, with the focus on
                // some window of this thread, or the first key of action could go elsewhere.
                return window != nullptr && IsWindowVisible(window) &&
                       GetActiveWindow() == window && GetFocus() != nullptr;
            },
            [&] { action(*form->AdjustForm()); })
            .Run([&] { input::Key(key, ssCtrl); });
        // Waits for the activation to come back, so that a Ctrl+Z sent right after this call
        // reaches the main form and not the closing dialog.
        input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); });
    }

    // The assertion returns from this helper alone. A caller whose control refuses the focus is
    // marked as failed but carries on with its next keys.
    static void Focus(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
    }

    std::unique_ptr<TMainForm> form;
    TempDir dir;
};

TEST_F(AdjustTest, TheContextMenuListsItsItemsEnabledAsTheyCanAct) {
    std::vector<std::string> entries;
    input::WithPopupMenu(
        [&] {
            // The click lands inside the image, near its top left corner, since the menu belongs
            // to the image and not to the whole form.
            input::RightClick(TWidgetRef::Of(*form->VuxImage), {2, 2});
            input::Settle();
        },
        [&](HMENU menu) {
            entries = input::Entries(menu);
            // The message is posted, not sent, because an open menu runs its own loop and takes
            // keys from the queue. Escape closes it without choosing an item.
            PostMessageA(input::OpenMenu(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    // Undo and Redo are disabled as the form has just been made, and Paste because SetUp emptied
    // the clipboard.
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "&Adjust Picture...\tCtrl+J", "&Edit Pixels...\tCtrl+E", "&Frames...\tCtrl+F", "",
                  "&Undo\tCtrl+Z (disabled)", "&Redo\tCtrl+Y (disabled)", "", "&Copy\tCtrl+C",
                  "&Paste\tCtrl+V (disabled)", "", "&Invert\tCtrl+I", "&Zoom"}));
}

TEST_F(AdjustTest, ZoomGrowsTheWindowWithTheImageAndOneIsTheFirstWindow) {
    // GetClientRect puts left and top at 0, so right and bottom are the width and height.
    const auto client = [&] {
        RECT rect{};
        GetClientRect(TWidgetRef::Of(*form), &rect);
        return std::pair<int, int>(rect.right, rect.bottom);
    };
    EXPECT_EQ(client(), (std::pair<int, int>(160, 94)));
    // The image grows by 96 x 48 for each zoom step while the margins stay at 64 and 46. Zoom 2
    // gives a client area of 256 x 142, zoom 4 one of 448 x 238.
    for (int zoom = 2; zoom <= 4; ++zoom) {
        input::Key(VK_OEM_PLUS, ssCtrl);
        EXPECT_EQ(form->Zoom(), zoom);
        EXPECT_EQ(client(), (std::pair<int, int>(96 * zoom + 64, 48 * zoom + 46)));
        RECT image{};
        GetWindowRect(TWidgetRef::Of(*form->VuxImage), &image);
        EXPECT_EQ(image.right - image.left, 96 * zoom);
        EXPECT_EQ(form->SaveBtn->Top(), 48 * zoom + 16);
    }
    // Three steps down take zoom 4 back to 1. They use the numeric keypad's minus, where the way
    // up used the plus of the main keys.
    for (int i = 0; i < 3; ++i) {
        input::Key(VK_SUBTRACT, ssCtrl);
    }
    EXPECT_EQ(client(), (std::pair<int, int>(160, 94)));
    EXPECT_EQ(form->LoadBtn->Left(), 8);
    EXPECT_EQ(form->SaveBtn->Left(), 88);
    // The same rule as in the loop, 48 * zoom + 16, gives 64 at zoom 1.
    EXPECT_EQ(form->SaveBtn->Top(), 64);
}

TEST_F(AdjustTest, TheDialogsControlsChangeThePreviewAndOkIsOneUndoableStep) {
    LoadDisc();
    const render::MonoImage loaded = form->ScreenImage();

    // The placement is changed before Escape, so that there is something for Cancel to throw away.
    WithAdjust([&](TAdjustForm& dialog) {
        Focus(dialog.PlacementBox);
        input::Key(VK_DOWN);
        input::Key(VK_ESCAPE);
    });
    EXPECT_EQ(form->ScreenImage(), loaded) << "Cancel";

    render::MonoImage adjusted;
    WithAdjust([&](TAdjustForm& dialog) {
        // The steps build on each other: each starts from the settings the one before it left, so
        // their order decides the options expected further down.
        const struct {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"placement",
             [&] {
                 Focus(dialog.PlacementBox);
                 input::Key(VK_DOWN);
             }},
            {"arrow keys on the preview",
             [&] {
                 Focus(dialog.PreviewBox);
                 input::Key(VK_LEFT);
             }},
            {"threshold",
             [&] {
                 Focus(dialog.ThresholdBar);
                 input::Key(VK_PRIOR);
             }},
            {"brightness",
             [&] {
                 Focus(dialog.BrightnessBar);
                 input::Key(VK_NEXT);
             }},
            {"dithering",
             [&] {
                 Focus(dialog.DitherBox);
                 input::Key(VK_DOWN);
                 input::Key(VK_DOWN);
             }},
            {"invert",
             [&] {
                 Focus(dialog.InvertBox);
                 input::Key(VK_SPACE);
             }},
        };
        for (const auto& step : steps) {
            const render::MonoImage before = dialog.Adjuster().Preview();
            step.change();
            EXPECT_NE(dialog.Adjuster().Preview(), before) << step.what;
            // Rendering the kept picture again with the dialog's settings must give the same
            // pixels, which catches a preview that changed but no longer matches its settings.
            EXPECT_EQ(
                dialog.Adjuster().Preview(),
                render::Render(form->KeptPicture(), app::OptionsOf(dialog.Adjuster().Settings())))
                << step.what;
        }
        // These options come from the placement and arrow key steps, the next ones from the
        // dithering and invert steps.
        EXPECT_NE(dialog.VuxEdit->Text().find("--fit --offset 11,0"), std::string::npos)
            << dialog.VuxEdit->Text();
        EXPECT_NE(dialog.VuxEdit->Text().find("--dither atkinson --invert"), std::string::npos)
            << dialog.VuxEdit->Text();
        // Page Up moves a Windows track bar towards its minimum.
        EXPECT_EQ(dialog.ThresholdValue->Caption(), "112") << "each slider shows its value";
        // Goes on from the state above, one Down past Atkinson. Each options text is looked for
        // anywhere in the edit box, and also shows which earlier options remain or go:
        // --bayer-size is absent between sierra and --linear.
        const struct {
            const char* what;
            std::function<void()> change;
            const char* options;
        } more[] = {
            {"dithering: Bayer",
             [&] {
                 Focus(dialog.DitherBox);
                 input::Key(VK_DOWN);
             },
             "--dither bayer --invert"},
            {"Bayer size",
             [&] {
                 Focus(dialog.BayerSizeBox);
                 input::Key(VK_UP);
             },
             "--bayer-size 4 --invert"},
            {"linear light",
             [&] {
                 Focus(dialog.LinearBox);
                 input::Key(VK_SPACE);
             },
             "--bayer-size 4 --linear"},
            {"dithering: Sierra, serpentine",
             [&] {
                 Focus(dialog.DitherBox);
                 for (int i = 0; i < 4; ++i) {
                     input::Key(VK_DOWN);
                 }
                 Focus(dialog.SerpentineBox);
                 input::Key(VK_SPACE);
             },
             "--dither sierra --linear --serpentine"},
            {"auto levels and sharpen",
             [&] {
                 Focus(dialog.AutoLevelsBox);
                 input::Key(VK_SPACE);
                 Focus(dialog.SharpenBar);
                 input::Key(VK_NEXT);
             },
             "--auto-levels --threshold 112 --sharpen 10"},
            {"a rectangle dragged with Crop checked",
             [&] {
                 // Crop has to be checked before the drag. The test looks for the option's name
                 // and leaves its numbers open.
                 Focus(dialog.CropBox);
                 input::Key(VK_SPACE);
                 ::HWND box = TWidgetRef::Of(*dialog.PreviewBox);
                 input::Mouse(box, WM_LBUTTONDOWN, {60, 30}, MK_LBUTTON);
                 input::Mouse(box, WM_MOUSEMOVE, {150, 90}, MK_LBUTTON);
                 input::Mouse(box, WM_LBUTTONUP, {150, 90}, 0);
             },
             "--crop "},
        };
        for (const auto& step : more) {
            const render::MonoImage before = dialog.Adjuster().Preview();
            step.change();
            EXPECT_NE(dialog.Adjuster().Preview(), before) << step.what;
            EXPECT_NE(dialog.VuxEdit->Text().find(step.options), std::string::npos)
                << step.what << ": " << dialog.VuxEdit->Text();
            EXPECT_EQ(
                dialog.Adjuster().Preview(),
                render::Render(form->KeptPicture(), app::OptionsOf(dialog.Adjuster().Settings())))
                << step.what;
        }
        // Taken while the dialog is still open, as the comparison is made after it has closed.
        adjusted = dialog.Adjuster().Preview();
        input::Key(VK_RETURN);
    });
    EXPECT_EQ(form->ScreenImage(), adjusted);

    // A single Undo crosses all twelve changes made in the dialog, and a single Redo brings them
    // back.
    input::Key('Z', ssCtrl);
    EXPECT_EQ(form->ScreenImage(), loaded);
    input::Key('Y', ssCtrl);
    EXPECT_EQ(form->ScreenImage(), adjusted);
}

TEST_F(AdjustTest, CopyThenPasteGivesTheScreenBackAndUndoGoesBackThroughIt) {
    const render::MonoImage logo = form->ScreenImage();
    LoadDisc();
    const render::MonoImage loaded = form->ScreenImage();
    // Copy comes before Invert, so the clipboard holds the loaded disc while the screen shows its
    // inverse.
    input::Key('C', ssCtrl);
    input::Key('I', ssCtrl);
    const render::MonoImage inverted = form->ScreenImage();
    EXPECT_EQ(inverted, app::Inverted(loaded));

    WithAdjust(
        [&](TAdjustForm& dialog) {
            // What Copy stored is the screen, 96 pixels wide, and accepting it with the dialog's
            // first settings must reproduce it exactly.
            EXPECT_EQ(dialog.Adjuster().Picture().Width(), 96);
            input::Key(VK_RETURN);
        },
        'V');
    EXPECT_EQ(form->ScreenImage(), loaded);

    // The history is now logo, loaded, inverted, pasted. Three Undos walk back through it and
    // leave nothing more to undo.
    for (const auto& screen : {inverted, loaded, logo}) {
        input::Key('Z', ssCtrl);
        EXPECT_EQ(form->ScreenImage(), screen);
    }
    EXPECT_FALSE(form->CanUndo());
    input::Key('Z', ssCtrl | ssShift);
    // One redo from the logo leads to the first step after it, the loaded disc.
    EXPECT_EQ(form->ScreenImage(), loaded) << "Ctrl+Shift+Z redoes";
}

}  // namespace
