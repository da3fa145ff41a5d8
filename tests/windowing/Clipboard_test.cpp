// The clipboard: the screen as a picture and back, pictures other programs
// put there, file names as file managers copy them, and text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "../support/TestFiles.h"
#include "vcl/Clipbrd.h"

using namespace vcl;

namespace {

// A one-bit 96 x 48 screen with a pattern of black pixels.
std::unique_ptr<TBitmap> Screen() {
    auto screen = std::make_unique<TBitmap>();
    screen->SetPixelFormat(pf1bit);
    screen->SetSize(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            // At 0, 0 the sum is 0, so the pixel is black; at 1, 0 it is 3, so the pixel stays
            // white. One pixel in seven of each row is black, and a picture mirrored or shifted by
            // one pixel would no longer match.
            if ((x * 3 + y * 5) % 7 == 0) {
                screen->Canvas()->SetPixels(x, y, clBlack);
            }
        }
    }
    return screen;
}

TEST(Clipboard, TheScreenComesBackAsItWasCopied) {
    const std::unique_ptr<TBitmap> screen = Screen();
    // The system clipboard is shared by all the tests, so each one puts its own content there
    // before it reads anything.
    Clipboard()->Assign(*screen);
    EXPECT_TRUE(Clipboard()->HasFormat(cfPicture));
    EXPECT_FALSE(Clipboard()->HasFormat(cfFileNames));
    // Other programs see black on white.
    const QImage offered = QGuiApplication::clipboard()->image();
    EXPECT_EQ(offered.size(), QSize(96, 48));
    EXPECT_EQ(offered.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(offered.pixel(1, 0), qRgb(255, 255, 255));

    const std::unique_ptr<TBitmap> pasted = Clipboard()->GetBitmap();
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->Width(), 96);
    ASSERT_EQ(pasted->Height(), 48);
    int mismatches = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Colours are compared and not stored bits, so the pasted bitmap need not have the
            // one-bit format of the screen.
            mismatches += pasted->GetPixel(x, y) != screen->GetPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Clipboard, APictureWithTransparencyLiesOnWhite) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(255, 0, 0, 255));
    // Fully transparent, so its black must not show and the pixel becomes plain white.
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    // Half-transparent blue over white: red and green keep 255 - 128 = 127 of the white, and blue
    // stays at 255, which gives 127, 127, 255.
    image.setPixel(2, 1, qRgba(0, 0, 255, 128));
    QGuiApplication::clipboard()->setImage(image);
    const std::unique_ptr<TBitmap> pasted = Clipboard()->GetBitmap();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pasted->GetPixel(1, 0), clWhite);
    EXPECT_EQ(pasted->GetPixel(2, 1), RGB(127, 127, 255));
}

TEST(Clipboard, FileNamesComeBackAsFullPaths) {
    TempDir dir;
    // A space and accented letters, because file names travel as URLs, where such characters are
    // percent-encoded and have to be decoded again.
    const std::vector<std::string> names = {dir.File("a screen.bit"),
                                            dir.File("\xC3\xA9t\xC3\xA9.bmp")};
    Clipboard()->SetFileNames(names);
    EXPECT_TRUE(Clipboard()->HasFormat(cfFileNames));
    EXPECT_FALSE(Clipboard()->HasFormat(cfPicture));
    EXPECT_EQ(Clipboard()->FileNames(), names);
    // Names of picture files are still only names: no picture is loaded from them.
    EXPECT_EQ(Clipboard()->GetBitmap(), nullptr);

    // GNOME's list of copied files, and a list with a file that is not local.
    auto* copied = new QMimeData;
    // The first line says what is to be done with the files and the URLs follow, so "copy" must
    // not come back as a name.
    copied->setData(QStringLiteral("x-special/gnome-copied-files"),
                    "copy\n" + QUrl::fromLocalFile(QString::fromStdString(names[0])).toEncoded());
    // The Qt clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(copied);
    EXPECT_EQ(Clipboard()->FileNames(), std::vector<std::string>{names[0]});
    auto* remote = new QMimeData;
    remote->setUrls({QUrl::fromLocalFile(QString::fromStdString(names[0])),
                     QUrl(QStringLiteral("https://example.org/b.bmp"))});
    QGuiApplication::clipboard()->setMimeData(remote);
    // One address that is not a local file empties the whole list; the local name beside it is not
    // returned alone.
    EXPECT_TRUE(Clipboard()->FileNames().empty());
}

TEST(Clipboard, TextRoundTripsAndClearEmptiesIt) {
    // The dash near the end is three bytes in UTF-8, so the text comes back equal only if it is
    // converted as UTF-8 both ways.
    Clipboard()->SetAsText("vux convert photo.png --fit fit --dither atkinson \xE2\x80\x93 ok");
    EXPECT_TRUE(Clipboard()->HasFormat(cfText));
    EXPECT_EQ(Clipboard()->AsText(),
              "vux convert photo.png --fit fit --dither atkinson \xE2\x80\x93 ok");
    // After clearing, each kind of content is asked for: no text, no picture, a null bitmap and an
    // empty list of names.
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(cfText));
    EXPECT_FALSE(Clipboard()->HasFormat(cfPicture));
    EXPECT_EQ(Clipboard()->GetBitmap(), nullptr);
    EXPECT_TRUE(Clipboard()->FileNames().empty());
}

}  // namespace
