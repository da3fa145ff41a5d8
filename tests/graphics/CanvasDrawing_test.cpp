// Drawing on a canvas: frames, lines, bitmaps scaled without smoothing, and
// the clip rectangle that limits all of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "vcl/Graphics.h"

using namespace vcl;

namespace {

// The bitmap as rows of '#' (black) and '.' (white), top row first.
std::string Picture(TBitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Only exact black gives '#'. Any other colour, not just white, shows as '.'.
            text += bitmap.Canvas()->Pixels(x, y) == clBlack ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

// Paints nothing itself: it relies on SetSize leaving a new bitmap white. Returning the same
// bitmap lets callers chain Canvas() onto it.
TBitmap& White(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    return bitmap;
}

}  // namespace

TEST(CanvasDrawing, FramesAndFillsStopShortOfRightAndBottom) {
    TBitmap bitmap;
    TCanvas* canvas = White(bitmap, 6, 5).Canvas();
    canvas->Brush()->SetColor(clBlack);
    // Right 5 and bottom 4 are exclusive, so the frame runs over columns 0 to 4 and rows 0 to 3,
    // in the brush colour.
    canvas->FrameRect({0, 0, 5, 4});
    canvas->FrameRect({4, 3, 4, 9});  // empty: nothing
    EXPECT_EQ(Picture(bitmap),
              "#####.\n"
              "#...#.\n"
              "#...#.\n"
              "#####.\n"
              "......\n");
    EXPECT_EQ(canvas->Brush()->Color(), clBlack);
}

TEST(CanvasDrawing, LinesAreConnectedAndLeaveTheirLastPoint) {
    struct Case {
        int x0, y0, x1, y1;
    };
    for (const Case c : {Case{0, 0, 7, 3}, Case{7, 3, 0, 0}, Case{2, 6, 3, 0}, Case{5, 1, 5, 1},
                         Case{0, 6, 7, 0}, Case{6, 2, 1, 2}}) {
        TBitmap bitmap;
        TCanvas* canvas = White(bitmap, 8, 7).Canvas();
        canvas->MoveTo(c.x0, c.y0);
        canvas->LineTo(c.x1, c.y1);
        // The longer axis sets the pixel count: (0,0) to (7,3) gives 7, and (5,1) to itself gives
        // 0, so nothing is drawn.
        const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        int drawn = 0;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 8; ++x) {
                drawn += canvas->Pixels(x, y) == clBlack ? 1 : 0;
            }
        }
        // One pixel a step, from the start up to the end point.
        EXPECT_EQ(drawn, steps) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_EQ(canvas->Pixels(c.x1, c.y1), clWhite);
        // With no steps the start is also the end point, which was just required to be white.
        if (steps > 0) {
            EXPECT_EQ(canvas->Pixels(c.x0, c.y0), clBlack);
        }
        // Each pixel but the first touches the one drawn before it.
        canvas->MoveTo(c.x1, c.y1);
        int x = c.x0;
        int y = c.y0;
        // Walks outward from the start, which counts as pixel 0. Step i accepts only a black
        // neighbour at distance i on the longer axis, so the walk cannot turn back. The end point
        // is never drawn, so 7 steps check i from 1 to 6.
        for (int i = 1; i < steps; ++i) {
            bool found = false;
            // Both loops stop at the first hit because x and y, the centre of the scan, have just
            // moved.
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    const int before = std::max(std::abs(nx - c.x0), std::abs(ny - c.y0));
                    if (before == i && canvas->Pixels(nx, ny) == clBlack) {
                        x = nx;
                        y = ny;
                        found = true;
                    }
                }
            }
            EXPECT_TRUE(found) << "gap after step " << i;
        }
    }
}

TEST(CanvasDrawing, AStretchedBitmapShowsEachPixelAsASquare) {
    TBitmap screen;
    screen.SetPixelFormat(pf1bit);
    screen.SetSize(3, 2);
    screen.Canvas()->SetPixels(0, 0, clBlack);
    screen.Canvas()->SetPixels(2, 1, clBlack);
    TBitmap bitmap;
    TCanvas* canvas = White(bitmap, 8, 5).Canvas();
    // 3x2 pixels into 6x4 makes squares of 2x2: source (0,0) covers columns 1 and 2 of rows 0 and
    // 1, source (2,1) columns 5 and 6 of rows 2 and 3.
    canvas->StretchDraw({1, 0, 7, 4}, &screen);
    EXPECT_EQ(Picture(bitmap),
              ".##.....\n"
              ".##.....\n"
              ".....##.\n"
              ".....##.\n"
              "........\n");
    // Drawn partly outside the bitmap, the rest is clipped; other graphics draw nothing.
    canvas->StretchDraw({-3, -2, 6, 4}, &screen);
    // The scale is now 3, so source (2,1) covers columns 3 to 5 of rows 1 to 3, and source (0,0)
    // falls left of the bitmap. Column 6 lies outside the target and keeps its black from the
    // first draw.
    EXPECT_EQ(Picture(bitmap),
              "........\n"
              "...###..\n"
              "...####.\n"
              "...####.\n"
              "........\n");
    TIcon icon;
    canvas->StretchDraw({0, 0, 8, 5}, &icon);
    canvas->StretchDraw({0, 0, 8, 5}, nullptr);
    EXPECT_EQ(canvas->Pixels(7, 4), clWhite);
}

TEST(CanvasDrawing, TheClipRectLimitsEveryWayOfDrawing) {
    TBitmap screen;
    screen.SetSize(1, 1);
    screen.Canvas()->SetPixels(0, 0, clBlack);
    TBitmap bitmap;
    TCanvas* canvas = White(bitmap, 6, 4).Canvas();
    canvas->SetClipRect({2, 1, 4, 3});
    EXPECT_EQ(canvas->ClipRect(), (TRect{2, 1, 4, 3}));
    canvas->Brush()->SetColor(clBlack);
    // Of this fill only pixel (2,1) lies within the clip, and of the frame below only its corner
    // (3,2). The line, the stretched bitmap and the single pixel miss the clip entirely.
    canvas->FillRect({0, 0, 3, 2});
    canvas->FrameRect({3, 2, 6, 4});
    canvas->MoveTo(0, 3);
    canvas->LineTo(6, 3);
    canvas->StretchDraw({0, 0, 1, 4}, &screen);
    canvas->SetPixels(5, 0, clBlack);
    EXPECT_EQ(Picture(bitmap),
              "......\n"
              "..#...\n"
              "...#..\n"
              "......\n");
    // An empty rectangle gives the whole bitmap back; a clip beyond it is cut to it.
    canvas->SetClipRect({});
    EXPECT_EQ(canvas->ClipRect(), (TRect{0, 0, 6, 4}));
    canvas->SetClipRect({4, 2, 40, 40});
    EXPECT_EQ(canvas->ClipRect(), (TRect{4, 2, 6, 4}));
}
