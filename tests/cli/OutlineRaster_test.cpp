// The outline rasterizer's rule: a pixel is black when its centre lies
// inside the outline (nonzero winding); a centre on a left or top edge is
// inside, one on a right or bottom edge outside, so that shapes sharing an
// edge never both take its pixels.
#include <gtest/gtest.h>

#include "formats/read/OutlineRaster.h"

namespace {

using formats::Outline;
using formats::OutlinePoint;

// A rectangle in font units, its contour clockwise or not.
Outline Rectangle(int left, int bottom, int right, int top, bool clockwise = true) {
    Outline outline;
    if (clockwise) {
        outline.points = {
            {left, bottom, true}, {left, top, true}, {right, top, true}, {right, bottom, true}};
    } else {
        outline.points = {
            {left, bottom, true}, {right, bottom, true}, {right, top, true}, {left, top, true}};
    }
    outline.contourEnds = {3};
    return outline;
}

std::vector<std::string> Rows(const formats::Glyph& glyph) {
    return render::AsciiRows(glyph.bitmap);
}

TEST(OutlineRaster, PixelsWhoseCentresAreInside) {
    // 10 units to the pixel: a square from 1.0 to 3.0 pixels takes two
    // columns and two rows, the row just above the baseline the lowest.
    const formats::Glyph square = formats::RasterizeOutline(Rectangle(10, 0, 30, 20), 40, 100, 10);
    EXPECT_EQ(square.left, 1);
    EXPECT_EQ(square.top, 2);
    EXPECT_EQ(square.advance, 4);
    EXPECT_EQ(Rows(square), (std::vector<std::string>{"##", "##"}));
    // Edges exactly through pixel centres (1.5 and 3.5 pixels across, 0.5
    // and 2.5 up): the left and top edges' pixels are in, the right and
    // bottom edges' out.
    const formats::Glyph onCentres =
        formats::RasterizeOutline(Rectangle(15, 5, 35, 25, false), 40, 100, 10);
    EXPECT_EQ(onCentres.left, 1);
    EXPECT_EQ(onCentres.top, 3);
    EXPECT_EQ(Rows(onCentres), (std::vector<std::string>{"##", "##"}));
    // A shape narrower than a pixel between two centres draws nothing.
    EXPECT_EQ(formats::RasterizeOutline(Rectangle(16, 0, 24, 20), 40, 100, 10).bitmap.width, 0);
}

TEST(OutlineRaster, CurvesAndWindings) {
    // A hole wound the other way is empty; one wound the same way is not.
    Outline ring = Rectangle(0, 0, 60, 60);
    Outline hole = Rectangle(20, 20, 40, 40, false);
    for (const OutlinePoint& p : hole.points) {
        ring.points.push_back(p);
    }
    ring.contourEnds.push_back(7);
    EXPECT_EQ(
        Rows(formats::RasterizeOutline(ring, 60, 100, 10)),
        (std::vector<std::string>{"######", "######", "##..##", "##..##", "######", "######"}));
    // A quadratic arch: its top row lies under the control point's pull.
    Outline arch;
    arch.points = {{0, 0, true}, {40, 80, false}, {80, 0, true}};
    arch.contourEnds = {2};
    EXPECT_EQ(Rows(formats::RasterizeOutline(arch, 80, 100, 10)),
              (std::vector<std::string>{"...##...", "..####..", ".######.", "########"}));
}

}  // namespace
