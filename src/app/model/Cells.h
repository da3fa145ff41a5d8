// Cells of a one-bit image and rectangles of them, as the pixel editor and
// its form speak of them.
#pragma once

namespace app {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// Cells [left, right) x [top, bottom); empty when right <= left or bottom <= top.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const CellRect&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
CellRect Union(const CellRect& a, const CellRect& b);
// The cells in both; the empty rectangle {} when there are none.
CellRect Intersection(const CellRect& a, const CellRect& b);
// The rectangle from one corner cell to the other, both inside it.
CellRect SpanOf(Cell a, Cell b);
bool Contains(const CellRect& rect, Cell cell);

}  // namespace app
