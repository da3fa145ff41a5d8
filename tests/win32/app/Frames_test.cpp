// The Frames dialog on Windows, through the real windows, keys and timers:
// an animation's frames in the strip's list box, Play stepping through them
// on the system's timer, the list walked with the arrow keys, and OK
// putting the chosen frame on the screen as one step of undo.
#include <gtest/gtest.h>

#include <memory>

#include "../windowing/Input.h"
#include "TestFiles.h"
#include "app/FramesFrm.h"
#include "app/MainFrm.h"
#include "formats/write/GifWriter.h"
#include "vcl/Forms.h"
#include "vcl/win32/WidgetRef.h"
#include "vcl/win32/Win32.h"

using namespace vcl;

namespace {

// Blocks of 4 x 4 pixels form diagonal stripes, and the seed shifts them by one block. The top
// left block is black for seed 0 only, since (0 + 0 + 1) % 3 is 1. Seeds 0 to 2 share no black
// pixel; seed 3 would repeat seed 0.
render::MonoImage Pattern(int seed) {
    render::MonoImage screen(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            screen.SetBlack(x, y, (x / 4 + y / 4 + seed) % 3 == 0);
        }
    }
    return screen;
}

TEST(FramesTest, AnAnimationPlaysInTheListAndOkPutsTheChosenFrameOnTheScreen) {
    TempDir dir;
    const std::string gif = dir.Write(
        "walk.gif", formats::WriteGif({Pattern(0), Pattern(1), Pattern(2)}, {60, 40, 50}));
    auto form = std::make_unique<TMainForm>(Application);
    form->Show();
    ASSERT_TRUE(input::WaitUntil([&] { return GetActiveWindow() == TWidgetRef::Of(*form); }));
    const render::MonoImage before = form->ScreenImage();
    bool opened = false;
    // The first function is the condition to wait for, the second the script for the open dialog;
    // Run's Ctrl+F asks for it.
    input::WhenOpen(
        [&] {
            TFramesForm* dialog = form->FramesForm();
            return dialog != nullptr && GetActiveWindow() == TWidgetRef::Of(*dialog) &&
                   GetFocus() != nullptr;
        },
        [&] {
            opened = true;
            TFramesForm& dialog = *form->FramesForm();
            dialog.OpenFiles({gif});
            ::HWND list = TWidgetRef::Of(*dialog.StripList);
            EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
            // LB_GETTEXT takes no buffer size, so this must hold the whole text and its zero.
            // Index 1 counts from 0, the label from 1.
            char item[64] = {};
            SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(item));
            EXPECT_STREQ(item, "Frame 2, 40 ms");
            input::Key('P', ssAlt);
            EXPECT_TRUE(input::WaitUntil([&] { return dialog.Playing(); }));
            // Playback leaves frame 0, and the final 0 proves that it wraps after the last frame.
            for (const std::size_t next : {1u, 2u, 0u}) {
                EXPECT_TRUE(input::WaitUntil([&] { return dialog.Strip().Current() == next; }))
                    << next;
                EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), static_cast<LRESULT>(next));
            }
            input::Key('P', ssAlt);
            // A timer step still to come could move the selection between the keys below.
            EXPECT_TRUE(input::WaitUntil([&] { return !dialog.Playing(); }));
            dialog.StripList->SetFocus();
            // Home gives a known start, wherever playback stopped; Down then reaches index 1.
            input::Key(VK_HOME);
            input::Key(VK_DOWN);
            EXPECT_EQ(dialog.Strip().Current(), 1u);
            input::Key(VK_RETURN);
            if (!input::WaitUntil([&] { return dialog.ModalResult() != mrNone; }, 2000)) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.Close();
            }
        })
        .Run([] { input::Key('F', ssCtrl); });
    EXPECT_TRUE(opened) << "Frames did not open";
    EXPECT_EQ(form->ScreenImage(), Pattern(1));
    // A single undo must bring back the whole earlier screen.
    input::Key('Z', ssCtrl);
    EXPECT_EQ(form->ScreenImage(), before);
}

}  // namespace
