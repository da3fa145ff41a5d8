// The main window of VuxWriter.exe, built from its form description in the
// program's resources, with its commands driven through the real common
// dialogs and message boxes.
#include <gtest/gtest.h>

#include <memory>

#include "../../graphics/BmpBuilder.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/MainFrm.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/win32/Win32.h"

namespace {

const char* const kBitDepthMessage =
    "The bit-depth is not 1-bit.\nConverting... May result in corruption";

class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override { form = std::make_unique<TMainForm>(vcl::Application); }
    void TearDown() override { form.reset(); }

    ::HWND Window() { return vcl::NativeWindow(form->Handle()); }
    vcl::TColor Pixel(int x, int y) { return form->VuxImage->Canvas()->Pixels(x, y); }
    vcl::TPixelFormat Format() { return form->VuxImage->Picture()->Bitmap()->PixelFormat(); }

    // What a click on the button sends its form: BN_CLICKED, through the
    // form's window procedure and its message guard.
    void Click(vcl::TButton* button) {
        ::HWND native = vcl::NativeWindow(button->Handle());
        ::SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(native), BN_CLICKED),
                       reinterpret_cast<LPARAM>(native));
    }

    // Runs the Load or the Save command, typing path into its dialog and
    // pressing OK on the given number of boxes.
    std::vector<BoxRecord> RunCommand(vcl::TButton* button, const std::string& path, int boxes) {
        ModalAnswerer answer;
        answer.Dialog([&](HWND d) {
            TypeFileName(d, path);
            Accept(d);
            return true;
        });
        for (int i = 0; i < boxes; ++i) {
            answer.Press("OK");
        }
        answer.Run([&] { Click(button); });
        return answer.Boxes();
    }

    std::vector<BoxRecord> Load(const std::string& path, int boxes = 0) {
        return RunCommand(form->LoadBtn, path, boxes);
    }

    std::vector<BoxRecord> Save(const std::string& path, int boxes = 0) {
        return RunCommand(form->SaveBtn, path, boxes);
    }

    std::unique_ptr<TMainForm> form;
    TempDir dir;
};

}  // namespace

TEST_F(MainFormTest, TheWindowIsBuiltFromItsDescription) {
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, 160);
    EXPECT_EQ(client.bottom, 94);
    EXPECT_EQ(WindowText(Window()), "VUX Writer");
    const LONG_PTR style = GetWindowLongPtrA(Window(), GWL_STYLE);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "fixed frame, no maximise box";
    // The drop component has taken the window over and registered it.
    EXPECT_NE(GetWindowLongPtrA(Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    EXPECT_EQ(WindowText(vcl::NativeWindow(form->LoadBtn->Handle())), "&Load...");
    EXPECT_EQ(WindowText(vcl::NativeWindow(form->SaveBtn->Handle())), "&Save...");
    EXPECT_EQ(Format(), vcl::pf1bit);
    EXPECT_EQ(form->VuxImage->Picture()->Bitmap()->Width(), 96);

    // Shown, the focus is on Load, and Tab moves it to Save.
    form->Show();
    vcl::Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), vcl::NativeWindow(form->LoadBtn->Handle()));
    EXPECT_EQ(GetNextDlgTabItem(Window(), GetFocus(), FALSE),
              vcl::NativeWindow(form->SaveBtn->Handle()));
}

TEST_F(MainFormTest, LoadAndSaveGoThroughTheCommonDialogs) {
    Bytes screen(576, 0);
    screen[202] = 0x10;  // pixel (10, 20)
    const std::string path = dir.Write("one pixel.bit", screen);
    EXPECT_TRUE(Load(path).empty());
    EXPECT_EQ(Pixel(10, 20), vcl::clBlack);
    EXPECT_EQ(Pixel(10, 21), vcl::clWhite);

    // A typed name gets no extension; the old content of a file is replaced.
    EXPECT_TRUE(Save(dir.File("copy")).empty());
    EXPECT_EQ(ReadBytes(dir.File("copy")), screen);
}

TEST_F(MainFormTest, NamesOutsideAsciiWork) {
    Bytes screen(576, 0xFF);
    const std::string name = dir.File(
        "\xC3\x9C"
        "ber \xE2\x9C\x93.bit");  // "Über ✓.bit"
    WriteBytes(name, screen);
    EXPECT_TRUE(Load(name).empty());
    EXPECT_EQ(Pixel(95, 47), vcl::clBlack);
    const std::string copy = dir.File("\xE6\x97\xA5\xE6\x9C\xAC.bit");  // "日本.bit"
    EXPECT_TRUE(Save(copy).empty());
    EXPECT_EQ(ReadBytes(copy), screen);
}

TEST_F(MainFormTest, APictureOfMoreBitsIsReducedAfterTheMessage) {
    BmpFields fields;
    fields.width = 8;
    fields.height = 2;
    fields.pixels = Rows(8, 2, 24, [](int x, int) { return x < 4 ? vcl::clBlack : vcl::clWhite; });
    const std::string path = dir.Write("colour.BMP", BuildBmp(fields));
    const std::vector<BoxRecord> boxes = Load(path, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kBitDepthMessage);
    EXPECT_FALSE(boxes[0].anyIcon);
    EXPECT_EQ(Format(), vcl::pf1bit);
    EXPECT_EQ(form->VuxImage->Picture()->Bitmap()->Width(), 8);
}

TEST_F(MainFormTest, AnUnreadableKindEndsInTheErrorBoxAndChangesNothing) {
    const std::string gif = dir.Write("photo.gif", Bytes{'G', 'I', 'F'});
    const std::vector<BoxRecord> boxes = Load(gif, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unknown picture file extension (.gif)");
    EXPECT_TRUE(boxes[0].anyIcon);
    EXPECT_EQ(form->VuxImage->Picture()->Bitmap()->Width(), 96) << "the logo stays";
}

// The extension is found with the Windows path rules: '\' and ':' end it.
TEST_F(MainFormTest, TheExtensionFollowsTheWindowsPathRules) {
    const struct {
        const char* name;
        const char* failure;  // empty: read as a screen file
    } cases[] = {
        {"Z:\\screens\\logo.tar.bit", ""},
        {"Z:\\screens\\.bit", ""},
        {"Z:\\screens\\LOGO.BIT", "Unknown picture file extension (.BIT)"},
        {"Z:\\old.bit\\logo", "Unknown picture file extension (.)"},
        {"Z:\\screens\\logo.", "Unknown picture file extension (.)"},
        {"Z:logo.bit:stream", "Unknown picture file extension (.)"},
        {"Z:\\screens\\logo.bit.bmp", "Cannot open file Z:\\screens\\logo.bit.bmp"},
        {"Z:\\a/b.bit", ""},
    };
    for (const auto& c : cases) {
        std::string failure;
        ModalAnswerer answer;
        if (*c.failure == 0) {
            answer.Press("OK");  // the reader cannot open the missing file
        }
        answer.Run([&] {
            try {
                form->LoadPictureFile(c.name);
            } catch (const vcl::Exception& e) {
                failure = e.Message();
            }
        });
        EXPECT_EQ(failure, c.failure) << c.name;
        if (*c.failure == 0 && !answer.Boxes().empty()) {
            EXPECT_EQ(answer.Boxes()[0].text, "Error opening file for read") << c.name;
        }
    }
}

TEST_F(MainFormTest, AFileThatCannotBeWrittenIsReportedAndKept) {
    const std::string locked = dir.Write("locked.bit", Bytes{7});
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    ModalAnswerer answer;
    answer
        .Dialog([&](HWND d) {
            TypeFileName(d, locked);
            Accept(d);
            return true;
        })
        .Press("Yes")
        .Press("OK");
    answer.Run([&] { Click(form->SaveBtn); });
    ASSERT_EQ(answer.Boxes().size(), 2u);
    EXPECT_EQ(answer.Boxes()[1].text, "Error opening file for write");
    EXPECT_EQ(ReadBytes(locked), Bytes{7});
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}
