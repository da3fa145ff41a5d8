// The image control: the screen bitmap one device pixel per bitmap pixel,
// clipped to the control, the window's background beyond a smaller bitmap.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>

#include "../support/ModalBoxes.h"
#include "TestForm.h"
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

TEST_F(ImageControl, AnEmptyPictureShowsTheBackground) {
    form->Image->Picture()->SetGraphic(std::make_unique<TBitmap>());
    EXPECT_EQ(Window().pixel(32 + 10, 8 + 10), Background());
}

TEST_F(ImageControl, OneDevicePixelPerBitmapPixelWhenTheDesktopScales) {
    NewScreen(200, 100, [](int x, int y) { return (x * 7 + y * 3) % 4 == 0; });
    // What a desktop at twice the density paints on: the control covers
    // 192 x 96 device pixels there.
    QImage device(192, 96, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    device.fill(Qt::red);
    ControlWidget(*form->Image)->render(&device);
    int mismatches = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 192; ++x) {
            const bool black = (x * 7 + y * 3) % 4 == 0;
            mismatches += device.pixel(x, y) != Expected(black ? clBlack : clWhite) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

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
