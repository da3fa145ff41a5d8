// The clipboard on Win32: the screen as a device-independent bitmap and
// back, pictures other programs put there (PNG, a device bitmap), file
// names as Explorer copies them, and text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "vcl/Clipbrd.h"
#include "vcl/win32/Win32.h"

using namespace vcl;

namespace {

// These tests copy through the layer's clipboard object and read back with it, and use plain Win32
// calls to play the other program, either as writer or as reader. They all share the one system
// clipboard, so each test first replaces its contents and depends on nothing an earlier test left
// there. The pattern drawn here is uneven on purpose: a pixel is black where (3x + 5y) % 7 is 0,
// such as (0, 0) and (3, 1), so a flipped or shifted copy does not match.
std::unique_ptr<TBitmap> Screen() {
    auto screen = std::make_unique<TBitmap>();
    screen->SetPixelFormat(pf1bit);
    screen->SetSize(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            if ((x * 3 + y * 5) % 7 == 0) {
                screen->Canvas()->SetPixels(x, y, clBlack);
            }
        }
    }
    return screen;
}

// Puts a block of bytes on the clipboard as another program would.
void PutAsAnotherProgram(UINT format, const void* data, std::size_t size) {
    // SetClipboardData needs movable memory for a block like this. Once it succeeds the system
    // owns the block, which is why nothing here frees it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, block);
    CloseClipboard();
}

// A PNG of 3 x 2 pixels: opaque red, a transparent pixel at (1, 0) and blue
// at half opacity at (2, 1).
const unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D, 0x74, 0x66,
    0x1A, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
    0x44, 0x60, 0xE2, 0x3F, 0x98, 0x80, 0x08, 0xFC, 0x6F, 0x00, 0x00, 0x72, 0x28, 0x09, 0x78, 0xBF,
    0x53, 0xF1, 0x6A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(Clipboard, TheScreenComesBackAsItWasCopied) {
    const std::unique_ptr<TBitmap> screen = Screen();
    Clipboard()->Assign(*screen);
    EXPECT_TRUE(Clipboard()->HasFormat(cfPicture));
    EXPECT_FALSE(Clipboard()->HasFormat(cfFileNames));
    // Other programs can take it as a device bitmap too.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));

    const std::unique_ptr<TBitmap> pasted = Clipboard()->GetBitmap();
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->Width(), 96);
    ASSERT_EQ(pasted->Height(), 48);
    int mismatches = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Differences are counted, so a bad copy gives one failure with a total rather than up
            // to 96 x 48 = 4608 of them.
            mismatches += pasted->GetPixel(x, y) != screen->GetPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Clipboard, APngLiesOnWhiteByItsTransparency) {
    // Registering a format name that already exists returns the same number, so any program that
    // uses the name "PNG" means this format.
    PutAsAnotherProgram(RegisterClipboardFormatA("PNG"), kPng, sizeof kPng);
    EXPECT_TRUE(Clipboard()->HasFormat(cfPicture));
    const std::unique_ptr<TBitmap> pasted = Clipboard()->GetBitmap();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Width(), 3);
    EXPECT_EQ(pasted->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pasted->GetPixel(1, 0), clWhite);
    // Blue is 255 in both the pixel and the white below it, so it stays 255; red and green are 0
    // in the pixel and keep only the white's share, 127.
    EXPECT_EQ(pasted->GetPixel(2, 1), RGB(127, 127, 255));
}

TEST(Clipboard, ADeviceBitmapIsTakenToo) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 4);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 5, 4};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(dc, 2, 1, 0x000000);
    // A bitmap must not be selected into a DC when it goes to the clipboard. After
    // SetClipboardData it belongs to the system, so it is not deleted here.
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
    const std::unique_ptr<TBitmap> pasted = Clipboard()->GetBitmap();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Width(), 5);
    EXPECT_EQ(pasted->Height(), 4);
    EXPECT_EQ(pasted->GetPixel(2, 1), clBlack);
    EXPECT_EQ(pasted->GetPixel(3, 1), clWhite);
}

TEST(Clipboard, FileNamesComeBackAsFullPaths) {
    TempDir dir;
    // One name has a space and the other has UTF-8 letters outside ASCII, so both quoting and
    // encoding are put to the test.
    const std::vector<std::string> names = {dir.File("a screen.bit"),
                                            dir.File("\xC3\xA9t\xC3\xA9.bmp")};
    Clipboard()->SetFileNames(names);
    EXPECT_TRUE(Clipboard()->HasFormat(cfFileNames));
    EXPECT_FALSE(Clipboard()->HasFormat(cfPicture));
    EXPECT_EQ(Clipboard()->FileNames(), names);
    EXPECT_EQ(Clipboard()->GetBitmap(), nullptr);
    // The shell's own reading of the list finds the same files.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's: it is used only before CloseClipboard and is never
    // released here.
    const auto drop = static_cast<::HDROP>(GetClipboardData(CF_HDROP));
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    CloseClipboard();
}

TEST(Clipboard, TextRoundTripsAndClearEmptiesIt) {
    // The dash near the end takes three bytes in UTF-8, so the text survives only if its encoding
    // is converted both ways.
    const std::string text = "vux convert photo.png --fit fit --dither atkinson \xE2\x80\x93 ok";
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasFormat(cfText));
    EXPECT_EQ(Clipboard()->AsText(), text);
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(cfText));
    EXPECT_FALSE(Clipboard()->HasFormat(cfPicture));
    EXPECT_EQ(Clipboard()->GetBitmap(), nullptr);
    EXPECT_TRUE(Clipboard()->FileNames().empty());
}

}  // namespace
