// The image control: the screen bitmap pixel for pixel, clipped to the
// control, the window's background beyond a smaller bitmap; on a scaled
// desktop each bitmap pixel a square of whole device pixels.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>

#include "../graphics/BmpBuilder.h"
#include "../support/ModalBoxes.h"
#include "TestForm.h"
#include "TestPaths.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

class ImageControl : public ::testing::Test {
  protected:
    void SetUp() override { form = std::make_unique<TTestForm>(Application, files.Path()); }

    // A one-bit bitmap of that size whose black pixels black(x, y) picks.
    void NewScreen(int width, int height, const std::function<bool(int, int)>& black) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetPixelFormat(pf1bit);
        bitmap->SetSize(width, height);
        form->Image->Picture()->SetGraphic(std::move(bitmap));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (black(x, y)) {
                    form->Image->Canvas()->SetPixels(x, y, clBlack);
                }
            }
        }
    }

    // The window as it is drawn, in device pixels.
    QImage Window() {
        return ControlWidget(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QRgb Expected(TColor colour) {
        return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    }

    QRgb Background() { return ControlWidget(*form)->palette().color(QPalette::Button).rgb(); }

    TestFormFiles files;
    std::unique_ptr<TTestForm> form;
};

TEST_F(ImageControl, ShowsTheLogoPixelForPixel) {
    form->Image->Picture()->LoadFromFile(VUX_SOURCE_DIR "/src/app/resources/logo.bmp");
    TCanvas* canvas = form->Image->Canvas();
    const QImage window = Window();
    int mismatches = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            mismatches += window.pixel(32 + x, 8 + y) != Expected(canvas->Pixels(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ImageControl, ALargerBitmapIsClippedToTheControl) {
    NewScreen(200, 100, [](int x, int y) { return (x + 2 * y) % 5 == 0; });
    const QImage window = Window();
    int mismatches = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool black = (x + 2 * y) % 5 == 0;
            mismatches +=
                window.pixel(32 + x, 8 + y) != Expected(black ? clBlack : clWhite) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Right of and below the control the window shows, not the bitmap.
    EXPECT_EQ(window.pixel(32 + 96, 8), Background());
    EXPECT_EQ(window.pixel(32, 8 + 48), Background());
}

TEST_F(ImageControl, TheBackgroundShowsWhereASmallerBitmapDoesNotReach) {
    NewScreen(32, 32, [](int, int) { return true; });
    const QImage window = Window();
    EXPECT_EQ(window.pixel(32 + 31, 8 + 31), Expected(clBlack));
    EXPECT_EQ(window.pixel(32 + 32, 8), Background());
    EXPECT_EQ(window.pixel(32, 8 + 32), Background());
    EXPECT_EQ(window.pixel(32 + 95, 8 + 47), Background());
}

// Drawing reads only the pixels the control shows: a one-bit picture as wide
// as the cap allows (a row of 2^31 - 1 pixels is 256 MiB) paints without a
// buffer of its own width.
TEST_F(ImageControl, AVeryWidePicturePaintsOnlyWhatItShows) {
    BmpFields s;
    s.width = 0x7FFFFFFF;
    s.height = 1;
    s.bitCount = 1;
    s.table = {clBlack, clWhite};
    s.pixels = {0x0F};  // the rest of the row is missing, so index 0: black
    TempDir dir;
    form->Image->Picture()->LoadFromFile(dir.Write("wide.bmp", BuildBmp(s)));
    const QImage window = Window();
    EXPECT_EQ(window.pixel(32 + 0, 8), Expected(clBlack));
    EXPECT_EQ(window.pixel(32 + 4, 8), Expected(clWhite));
    EXPECT_EQ(window.pixel(32 + 95, 8), Expected(clBlack));
    EXPECT_EQ(window.pixel(32 + 95, 9), Background());
}

TEST_F(ImageControl, AnEmptyPictureShowsTheBackground) {
    form->Image->Picture()->SetGraphic(std::make_unique<TBitmap>());
    EXPECT_EQ(Window().pixel(32 + 10, 8 + 10), Background());
}

// The window drawn for a desktop of that scale, as its backing store would
// hold it: device pixels, (32, 8) of the layout at (32 * ratio, 8 * ratio).
struct ScaleCase {
    qreal ratio;
    int width;
    int height;
    int pixelsPerBitmapPixel;
};

class ImageOnAScaledDesktop : public ImageControl,
                              public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ImageOnAScaledDesktop, EachBitmapPixelIsASquareOfWholeDevicePixels) {
    const ScaleCase c = GetParam();
    const auto black = [](int x, int y) { return (x * 7 + y * 3) % 4 == 0 || x == y; };
    NewScreen(c.width, c.height, black);
    QImage device(qRound(160 * c.ratio), qRound(94 * c.ratio), QImage::Format_RGB32);
    device.setDevicePixelRatio(c.ratio);
    device.fill(Qt::red);
    ControlWidget(*form)->render(&device);

    // The control's slot, one device pixel wider and taller to take in its edge.
    const int left = qRound(32 * c.ratio);
    const int top = qRound(8 * c.ratio);
    const int k = c.pixelsPerBitmapPixel;
    int mismatches = 0;
    for (int y = 0; y <= qRound(48 * c.ratio); ++y) {
        for (int x = 0; x <= qRound(96 * c.ratio); ++x) {
            const int column = x / k;
            const int row = y / k;
            const bool onBitmap = column < 96 && row < 48 && column < c.width && row < c.height;
            const QRgb expected =
                onBitmap ? Expected(black(column, row) ? clBlack : clWhite) : Background();
            mismatches += device.pixel(left + x, top + y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ImageOnAScaledDesktop,
                         ::testing::Values(ScaleCase{1, 200, 100, 1}, ScaleCase{1.5, 200, 100, 1},
                                           ScaleCase{2, 200, 100, 2}, ScaleCase{2.5, 200, 100, 2},
                                           ScaleCase{3, 200, 100, 3}, ScaleCase{1.5, 40, 30, 1},
                                           ScaleCase{2, 40, 30, 2}));

// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_F(ImageControl, ADrawingChangeRepaintsWhenEventsAreNextServed) {
    PaintCounter counter;
    ControlWidget(*form->Image)->installEventFilter(&counter);
    form->Show();
    ASSERT_TRUE(WaitUntil([&] { return counter.paints > 0; }));
    const int before = counter.paints;
    form->Image->Canvas()->SetPixels(3, 3, clBlack);
    EXPECT_EQ(counter.paints, before);
    Application->ProcessMessages();
    EXPECT_GT(counter.paints, before);
}

TEST_F(ImageControl, TakesNoFocusAndPaintingLeavesAnIconInThePicture) {
    EXPECT_EQ(ControlWidget(*form->Image)->focusPolicy(), Qt::NoFocus);
    form->Image->Picture()->SetGraphic(std::make_unique<TIcon>());
    Window();
    EXPECT_EQ(form->Image->Picture()->Graphic()->ClassName(), "TIcon");
}

}  // namespace
