// The image control's zoom: each bitmap pixel a square of zoom times the
// desktop's whole device pixels, clipped to the control, which the window
// grows to hold.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <memory>

#include "TestForm.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// The zoom is set on the control, while the ratio is the device pixel ratio of the image the
// window is drawn into.
struct ZoomCase {
    int zoom;
    int ratio;
};

class ImageZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ImageZoom, EachPixelIsASquareOfZoomTimesTheScale) {
    const auto [zoom, ratio] = GetParam();
    TestFormFiles files;
    TTestForm form(Application, files.Path());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf1bit);
    // Larger than the 96 by 48 pixels the control shows, so every case also tests clipping.
    bitmap->SetSize(100, 50);
    // The pattern depends on both coordinates, so a shifted picture gives mismatches: (4, 0) is
    // black as 28 % 4 is 0, (1, 0) is white as 7 % 4 is 3.
    const auto black = [](int x, int y) { return (x * 7 + y * 3) % 4 == 0 || x == y; };
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (black(x, y)) {
                bitmap->Canvas()->SetPixels(x, y, clBlack);
            }
        }
    }
    form.Image->Picture()->SetGraphic(std::move(bitmap));
    // The window as the program lays it out for the zoom.
    form.Image->SetZoom(zoom);
    // At zoom 2 the image is 192 by 96, the buttons move down by 48, the second also right by 96,
    // and the client area becomes 256 by 142.
    form.Image->SetBounds(32, 8, 96 * zoom, 48 * zoom);
    form.FirstBtn->SetBounds(8, 64 + 48 * (zoom - 1), 65, 25);
    form.SecondBtn->SetBounds(88 + 96 * (zoom - 1), 64 + 48 * (zoom - 1), 65, 25);
    form.SetClientSize(160 + 96 * (zoom - 1), 94 + 48 * (zoom - 1));

    const int width = (160 + 96 * (zoom - 1)) * ratio;
    const int height = (94 + 48 * (zoom - 1)) * ratio;
    QImage device(width, height, QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    // Red is not a bitmap colour, so a spot on the bitmap that was left unpainted counts as a
    // mismatch.
    device.fill(Qt::red);
    ControlWidget(form)->render(&device);
    const QRgb background = ControlWidget(form)->palette().color(QPalette::Button).rgb();

    // Zoom 3 at ratio 2 gives squares of 6 device pixels, so x = 13 falls in column 2.
    const int side = zoom * ratio;
    int mismatches = 0;
    // The control and one device pixel past it.
    for (int y = 0; y <= 48 * side; ++y) {
        for (int x = 0; x <= 96 * side; ++x) {
            const int column = x / side;
            const int row = y / side;
            const bool onBitmap = column < 96 && row < 48;
            const QRgb expected = !onBitmap            ? background
                                  : black(column, row) ? qRgb(0, 0, 0)
                                                       : qRgb(255, 255, 255);
            // Counting gives one failure with a total instead of one for each wrong pixel.
            mismatches += device.pixel(32 * ratio + x, 8 * ratio + y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndScales, ImageZoom,
                         ::testing::Values(ZoomCase{1, 1}, ZoomCase{2, 1}, ZoomCase{3, 1},
                                           ZoomCase{4, 1}, ZoomCase{1, 2}, ZoomCase{2, 2},
                                           ZoomCase{3, 2}, ZoomCase{4, 2}));

TEST(ImageZoomRange, IsOneToFourAndReadFromTheDescription) {
    TestFormFiles files;
    TTestForm form(Application, files.Path());
    EXPECT_EQ(form.Image->Zoom(), 1);
    EXPECT_THROW(form.Image->SetZoom(0), EInvalidOperation);
    EXPECT_THROW(form.Image->SetZoom(5), EInvalidOperation);
    // A refused value leaves the zoom as it was.
    EXPECT_EQ(form.Image->Zoom(), 1);

    std::string text = kTestFormText;
    // The line goes in before the first indented ShowHint, which must belong to the image for the
    // check below to hold.
    text.insert(text.find("    ShowHint = True"), "    Zoom = 3\n");
    files.Rewrite(text);
    TTestForm zoomed(Application, files.Path());
    EXPECT_EQ(zoomed.Image->Zoom(), 3);
}

}  // namespace
