// The image control's zoom on Win32: each bitmap pixel a square of zoom
// times the desktop's whole device pixels, clipped to the control, drawn by
// the window's own paint and, at twice the scale, by its drawing routine.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/win32/GraphicImage.h"
#include "vcl/win32/WidgetRef.h"

using namespace vcl;

namespace {

bool Black(int x, int y) {
    return (x * 7 + y * 3) % 4 == 0 || x == y;
}

std::unique_ptr<TBitmap> Pattern() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf1bit);
    bitmap->SetSize(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (Black(x, y)) {
                bitmap->Canvas()->SetPixels(x, y, clBlack);
            }
        }
    }
    return bitmap;
}

// Mismatches of the area drawn at the origin: each of 96 x 48 bitmap pixels
// a square of side device pixels.
int Mismatches(HDC dc, int side) {
    int mismatches = 0;
    for (int y = 0; y < 48 * side; ++y) {
        for (int x = 0; x < 96 * side; ++x) {
            const COLORREF expected = Black(x / side, y / side) ? 0x000000 : 0xFFFFFF;
            mismatches += GetPixel(dc, x, y) != expected ? 1 : 0;
        }
    }
    return mismatches;
}

class ImageZoom : public ::testing::TestWithParam<int> {};

TEST_P(ImageZoom, TheWindowDrawsEachPixelAsASquareOfTheZoom) {
    const int zoom = GetParam();
    TForm form(Application);
    form.SetClientSize(96 * zoom + 40, 48 * zoom + 20);
    TImage image(&form);
    image.SetParent(&form);
    image.SetBounds(0, 0, 96 * zoom, 48 * zoom);
    image.Picture()->SetGraphic(Pattern());
    image.SetZoom(zoom);
    form.Show();
    UpdateWindow(TWidgetRef::Of(form));
    HDC dc = GetDC(TWidgetRef::Of(image));
    EXPECT_EQ(Mismatches(dc, zoom), 0);
    ReleaseDC(TWidgetRef::Of(image), dc);
}

TEST_P(ImageZoom, AtTwiceTheScaleEachPixelIsTwiceAsLarge) {
    const int zoom = GetParam();
    const int side = zoom * 2;
    const std::unique_ptr<TBitmap> bitmap = Pattern();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, 96 * side + 10, 48 * side + 10);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, surface);
    // A control one pixel narrower and shorter than 96 x 48 squares: clipped
    // there, and its background beyond.
    const COLORREF background = 0x0000FF;
    const RECT all{0, 0, 96 * side + 10, 48 * side + 10};
    HBRUSH green = CreateSolidBrush(0x00FF00);
    FillRect(dc, &all, green);
    DeleteObject(green);
    DrawImageArea(dc, bitmap.get(), 96 * side + 1, 48 * side - 1, side, background);
    EXPECT_EQ(GetPixel(dc, 96 * side, 0), Black(96, 0) ? 0x000000u : 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 0, 48 * side - 1), 0x00FF00u) << "clipped: not drawn";
    DrawImageArea(dc, bitmap.get(), 96 * side, 48 * side, side, background);
    EXPECT_EQ(Mismatches(dc, side), 0);
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ImageZoom, ::testing::Values(1, 2, 3, 4));

TEST(ImageZoomRange, IsOneToFour) {
    TImage image(nullptr);
    EXPECT_EQ(image.Zoom(), 1);
    EXPECT_THROW(image.SetZoom(0), EInvalidOperation);
    EXPECT_THROW(image.SetZoom(5), EInvalidOperation);
    image.SetZoom(4);
    EXPECT_EQ(image.Zoom(), 4);
}

}  // namespace
