// The open and save dialogs are the common dialogs: their filters, what they
// remember between uses, the 259-character limit, no extension ever added,
// the overwrite question, and the open dialog's preview pane.
#include <gtest/gtest.h>

#include "../../graphics/MetafileBuilder.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtDlgs.h"
#include "vcl/win32/PicturePreview.h"

namespace {

const char* const kOpenFilter =
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;"
    "*.wmf|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
    "(*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
    "Metafiles (*.wmf)|*.wmf|VUX Screen File (*.bit)|*.bit";

struct OpenDialogTest : ::testing::Test {
    OpenDialogTest() : dialog(nullptr) {
        dialog.SetFilter(kOpenFilter);
        dialog.SetOptions(vcl::ofHideReadOnly | vcl::ofPathMustExist | vcl::ofFileMustExist |
                          vcl::ofEnableSizing);
    }
    TempDir dir;
    vcl::TOpenPictureDialog dialog;
};

}  // namespace

TEST_F(OpenDialogTest, RemembersTheChosenFileAndFilterForTheNextUse) {
    const std::string screen = dir.Write("chosen.bit", Bytes(576, 0));
    std::vector<std::string> filters;
    int firstFilter = -1;
    ModalAnswerer first;
    first.Dialog([&](HWND d) {
        filters = FilterTexts(d);
        firstFilter = CurrentFilter(d);
        ChooseFilter(d, 8);
        TypeFileName(d, screen);
        Accept(d);
        return true;
    });
    bool chosen = false;
    first.Run([&] { chosen = dialog.Execute(); });
    ASSERT_TRUE(chosen);
    ASSERT_EQ(filters.size(), 9u);
    EXPECT_EQ(filters[0], "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)");
    EXPECT_EQ(filters[8], "VUX Screen File (*.bit)");
    EXPECT_EQ(firstFilter, 0);
    EXPECT_EQ(dialog.FileName(), screen);
    EXPECT_EQ(dialog.FilterIndex(), 9);

    // The next use opens on that entry, proposing that file; a cancel keeps both.
    int secondFilter = -1;
    std::string proposed;
    ModalAnswerer second;
    second.Dialog([&](HWND d) {
        secondFilter = CurrentFilter(d);
        proposed = FileNameText(d);
        ChooseFilter(d, 4);
        Cancel(d);
        return true;
    });
    second.Run([&] { chosen = dialog.Execute(); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(secondFilter, 8);
    EXPECT_NE(proposed.find("chosen.bit"), std::string::npos) << proposed;
    EXPECT_EQ(dialog.FileName(), screen);
    EXPECT_EQ(dialog.FilterIndex(), 9);
}

// The buffer holds 259 characters and the zero: a name of 259 is handed over
// whole. (Wine's own dialog overruns its buffers on longer names, so the
// cancel for a longer one is left to a check on Windows.)
TEST_F(OpenDialogTest, ANameOf259CharactersIsHandedOverWhole) {
    std::string folder = dir.Path().string();
    while (folder.size() < 200) {
        folder += "\\" + std::string(30, 'a');
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    const std::string path = folder + "\\" + std::string(259 - folder.size() - 5, 'b') + ".bmp";
    ASSERT_EQ(path.size(), 259u);
    WriteBytes(path, Bytes{'B', 'M'});
    ModalAnswerer answer;
    answer.Dialog([&](HWND d) {
        TypeFileName(d, path);
        Accept(d);
        return true;
    });
    bool chosen = false;
    answer.Run([&] { chosen = dialog.Execute(); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName(), path);
}

TEST_F(OpenDialogTest, ThePreviewShowsAPicturesSizeOrNone) {
    const std::string logo = std::string(VUX_SOURCE_DIR) + "/src/app/resources/logo.bmp";
    CopyFileA(logo.c_str(), dir.File("logo.bmp").c_str(), FALSE);
    dir.Write("screen.bit", Bytes(576, 0xFF));
    std::string pictureLabel, picturePane, screenLabel, screenPane;
    ModalAnswerer answer;
    int step = 0;
    answer.Dialog([&](HWND d) {
        // Each selection is given a tick to reach the preview.
        switch (step) {
            case 0:
                ChooseFilter(d, 0);
                step += SelectListed(d, "logo.bmp") ? 1 : 0;
                return false;
            case 1:
                pictureLabel = PreviewLabel(d);
                picturePane = PreviewPaneText(d);
                ChooseFilter(d, 8);
                ++step;
                return false;
            case 2:
                step += SelectListed(d, "screen.bit") ? 1 : 0;
                return false;
            default:
                screenLabel = PreviewLabel(d);
                screenPane = PreviewPaneText(d);
                Cancel(d);
                return true;
        }
    });
    answer.Run([&] {
        dialog.SetFileName(dir.File("none.bmp"));
        dialog.Execute();
    });
    EXPECT_EQ(pictureLabel, " (96x48)");
    EXPECT_EQ(picturePane, "");
    EXPECT_EQ(screenLabel, "Picture:");
    EXPECT_EQ(screenPane, "(None)");
}

namespace {

// The colour the preview pane shows at x, y from its middle.
COLORREF PanePixel(HWND dialog, int x, int y) {
    for (HWND child = FindWindowExA(dialog, nullptr, "#32770", nullptr); child != nullptr;
         child = FindWindowExA(dialog, child, "#32770", nullptr)) {
        if (HWND pane = GetDlgItem(child, vcl::kPreviewPaneId)) {
            RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            RECT area{};
            GetClientRect(pane, &area);
            HDC dc = GetDC(pane);
            const COLORREF colour = GetPixel(dc, area.right / 2 + x, area.bottom / 2 + y);
            ReleaseDC(pane, dc);
            return colour;
        }
    }
    return CLR_INVALID;
}

}  // namespace

// The pane follows the selection wherever it goes: a metafile drawn, then a
// folder, the file again, and a new folder, each with the label it calls for.
TEST_F(OpenDialogTest, ThePreviewFollowsTheSelectionToFoldersAndNewFolders) {
    const std::string logo = std::string(VUX_SOURCE_DIR) + "/src/app/resources/logo.bmp";
    CopyFileA(logo.c_str(), dir.File("logo.bmp").c_str(), FALSE);
    // 32 x 16, its left half black.
    dir.Write("drawing.emf", EmfBuilder(32, 16)
                                 .Add(emr::kSelectObject, {emr::kBlackBrush})
                                 .Add(emr::kRectangle, {0, 0, 16, 16})
                                 .Build());
    const std::string sub = dir.File("sub");
    CreateDirectoryA(sub.c_str(), nullptr);
    struct Seen {
        std::string label, pane;
    };
    std::vector<Seen> seen;
    COLORREF left = CLR_INVALID;
    COLORREF right = CLR_INVALID;
    ModalAnswerer answer;
    int step = 0;
    // Each selection is given a tick to reach the preview; each step looks at
    // what the one before did, then takes the next.
    answer.Dialog([&](HWND d) {
        if (step == 0) {
            step += SelectListed(d, "drawing.emf") ? 1 : 0;  // once the list shows it
            return false;
        }
        seen.push_back({PreviewLabel(d), PreviewPaneText(d)});
        switch (step++) {
            case 1:
                left = PanePixel(d, -8, 0);
                right = PanePixel(d, 8, 0);
                SelectListed(d, "logo.bmp");
                return false;
            case 2:
                SelectListed(d, "sub");
                return false;
            case 3:
                SelectListed(d, "logo.bmp");
                return false;
            case 4:
                TypeFileName(d, sub);
                Accept(d);  // opens the folder
                return false;
            default:
                Cancel(d);
                return true;
        }
    });
    answer.Run([&] {
        dialog.SetInitialDir(dir.Path().string());
        dialog.Execute();
    });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].label, " (32x16)");
    EXPECT_EQ(seen[0].pane, "");
    EXPECT_EQ(left, vcl::clBlack) << "the metafile as our playback draws it";
    EXPECT_EQ(right, vcl::clWhite);
    EXPECT_EQ(seen[1].label, " (96x48)");
    EXPECT_EQ(seen[2].label, "Picture:") << "a folder";
    EXPECT_EQ(seen[2].pane, "(None)");
    EXPECT_EQ(seen[3].label, " (96x48)");
    EXPECT_EQ(seen[4].label, "Picture:") << "a new folder";
    EXPECT_EQ(seen[4].pane, "(None)");
}

TEST(SaveDialog, AddsNoExtensionAndAsksBeforeReplacingAFile) {
    TempDir dir;
    vcl::TSaveDialog dialog(nullptr);
    dialog.SetFileName("Screen.bit");
    dialog.SetFilter("VUX Screen Files (*.bit)|*.bit");
    dialog.SetOptions(vcl::ofOverwritePrompt | vcl::ofHideReadOnly | vcl::ofPathMustExist |
                      vcl::ofEnableSizing);
    std::string proposed;
    ModalAnswerer typed;
    typed.Dialog([&](HWND d) {
        proposed = FileNameText(d);
        TypeFileName(d, dir.File("logo"));
        Accept(d);
        return true;
    });
    bool chosen = false;
    typed.Run([&] { chosen = dialog.Execute(); });
    EXPECT_EQ(proposed, "Screen.bit");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName(), dir.File("logo"));

    const std::string existing = dir.Write("old.bit", Bytes{1});
    ModalAnswerer replace;
    replace
        .Dialog([&](HWND d) {
            TypeFileName(d, existing);
            Accept(d);
            return true;
        })
        .Press("Yes");
    replace.Run([&] { chosen = dialog.Execute(); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName(), existing);
    ASSERT_EQ(replace.Boxes().size(), 1u);
    EXPECT_EQ(replace.Boxes()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
}
