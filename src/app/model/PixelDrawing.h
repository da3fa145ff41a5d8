// Drawing on a one-bit image cell by cell: rectangles of cells, a canvas that
// clips and notes which cells really changed, and the shapes of the pixel
// editor's tools (line, rectangle, ellipse, flood fill).
#pragma once

#include <cstdint>
#include <vector>

#include "app/model/Cells.h"
#include "render/MonoImage.h"

namespace app {

// Every cell of the image.
CellRect WholeOf(const render::MonoImage& image);
// The rectangle grown to hold the cell.
CellRect Including(const CellRect& rect, Cell cell);
// The smallest rectangle around the cells where two images differ; all of
// the second when their sizes differ.
CellRect DifferencesBetween(const render::MonoImage& before, const render::MonoImage& after);

// Sets cells of an image, ignoring those outside it, and keeps the smallest
// rectangle around the cells whose colour changed.
class PixelCanvas {
  public:
    explicit PixelCanvas(render::MonoImage& image) : image_(image) {}

    void Set(int x, int y, bool black);
    CellRect Changed() const { return changed_; }
    const render::MonoImage& Image() const { return image_; }

  private:
    render::MonoImage& image_;
    CellRect changed_;
};

// The cells of a rectangle of an image, kept to be compared or put back.
class RegionCopy {
  public:
    RegionCopy() = default;
    // Clipped to the image.
    RegionCopy(const render::MonoImage& image, CellRect rect);

    CellRect Rect() const { return rect_; }
    void WriteTo(render::MonoImage& image) const;
    // The smallest rectangle around the cells where the image now differs.
    CellRect Differences(const render::MonoImage& image) const;

  private:
    CellRect rect_;
    std::vector<std::uint8_t> black_;
};

// A line from one cell to the other with no gaps (each step moves to one of
// the eight neighbours), both ends drawn.
void DrawLine(PixelCanvas& canvas, Cell from, Cell to, bool black);
// The outline or the whole of the rectangle with these corner cells.
void DrawRectangle(PixelCanvas& canvas, Cell a, Cell b, bool black);
void FillRectangle(PixelCanvas& canvas, Cell a, Cell b, bool black);
// The outline of the ellipse filling the rectangle with these corner cells:
// symmetric both ways, touching all four sides, with no gaps.
void DrawEllipse(PixelCanvas& canvas, Cell a, Cell b, bool black);
// The 4-connected area of cells of one colour around at, in the other colour.
void FloodFill(PixelCanvas& canvas, Cell at, bool black);

}  // namespace app
