/*
 * Rectangle arithmetic, change tracking and drawing for a one-bit image. The drawing functions
 * write through PixelCanvas::Set, which clips to the image and records only cells whose colour it
 * flips, so the shapes need no bounds checks of their own. RegionCopy keeps the cells of a
 * rectangle for writing back or comparing later, and DifferencesBetween compares two whole images.
 * Rectangles are half-open; SpanOf turns two inclusive corner cells into one.
 */
#include "app/model/PixelDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace app {

// The result also covers the gap between two rectangles that lie apart. Empty inputs are handled
// first because their coordinates would otherwise stretch the result.
CellRect Union(const CellRect& a, const CellRect& b) {
    if (a.Empty()) {
        return b.Empty() ? CellRect{} : b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CellRect Intersection(const CellRect& a, const CellRect& b) {
    const CellRect both{std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return both.Empty() ? CellRect{} : both;
}

// The corners may come in any order: (5, 2) and (3, 2) give {3, 2, 6, 3}, three cells in one row.
CellRect SpanOf(Cell a, Cell b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

bool Contains(const CellRect& rect, Cell cell) {
    return cell.x >= rect.left && cell.x < rect.right && cell.y >= rect.top && cell.y < rect.bottom;
}

CellRect WholeOf(const render::MonoImage& image) {
    return {0, 0, image.width, image.height};
}

CellRect Including(const CellRect& rect, Cell cell) {
    if (rect.Empty()) {
        return {cell.x, cell.y, cell.x + 1, cell.y + 1};
    }
    return {std::min(rect.left, cell.x), std::min(rect.top, cell.y),
            std::max(rect.right, cell.x + 1), std::max(rect.bottom, cell.y + 1)};
}

// Finds the first and last differing column of each row and joins these spans into one bounding
// box. Images of different sizes count as changed all over, which also keeps the row pointers
// within both buffers.
CellRect DifferencesBetween(const render::MonoImage& before, const render::MonoImage& after) {
    if (before.width != after.width || before.height != after.height) {
        return WholeOf(after);
    }
    CellRect changed;
    const auto width = static_cast<std::size_t>(after.width);
    for (int y = 0; y < after.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * width;
        const auto* was = before.black.data() + row;
        const auto* now = after.black.data() + row;
        std::size_t first = 0;
        while (first < width && was[first] == now[first]) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        std::size_t last = width - 1;
        // No lower bound is needed: column first is known to differ, so the scan stops there at
        // the latest.
        while (was[last] == now[last]) {
            --last;
        }
        changed = Union(changed, {static_cast<int>(first), y, static_cast<int>(last) + 1, y + 1});
    }
    return changed;
}

// Setting a cell to the colour it already has leaves the changed rectangle alone.
void PixelCanvas::Set(int x, int y, bool black) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || image_.Black(x, y) == black) {
        return;
    }
    image_.SetBlack(x, y, black);
    changed_ = Including(changed_, {x, y});
}

// The rectangle is clipped before anything is read, so rect_ may be smaller than the one asked
// for; with no overlap it is {} and no cells are stored.
RegionCopy::RegionCopy(const render::MonoImage& image, CellRect rect)
    : rect_(Intersection(rect, WholeOf(image))) {
    black_.reserve(static_cast<std::size_t>(rect_.right - rect_.left) *
                   static_cast<std::size_t>(rect_.bottom - rect_.top));
    for (int y = rect_.top; y < rect_.bottom; ++y) {
        for (int x = rect_.left; x < rect_.right; ++x) {
            black_.push_back(image.Black(x, y) ? 1 : 0);
        }
    }
}

// Cells are read back in the row-by-row order the constructor stored them in; the two loops must
// stay alike.
void RegionCopy::WriteTo(render::MonoImage& image) const {
    const CellRect rect = Intersection(rect_, WholeOf(image));
    if (rect != rect_) {
        return;  // a copy of another image's cells; never write past this one
    }
    auto cell = black_.begin();
    for (int y = rect_.top; y < rect_.bottom; ++y) {
        for (int x = rect_.left; x < rect_.right; ++x) {
            image.SetBlack(x, y, *cell++ != 0);
        }
    }
}

CellRect RegionCopy::Differences(const render::MonoImage& image) const {
    if (Intersection(rect_, WholeOf(image)) != rect_) {
        return rect_;
    }
    CellRect changed;
    auto cell = black_.begin();
    for (int y = rect_.top; y < rect_.bottom; ++y) {
        for (int x = rect_.left; x < rect_.right; ++x) {
            // The iterator must advance for each cell, equal or not, to stay in step with x and y.
            if (image.Black(x, y) != (*cell++ != 0)) {
                changed = Including(changed, {x, y});
            }
        }
    }
    return changed;
}

// Both end cells are drawn, and equal ends give one cell. From (0, 0) to (3, 1) dx is 3, dy is -1
// and the error starts at 2, which gives (0, 0), (1, 0), (2, 1), (3, 1).
void DrawLine(PixelCanvas& canvas, Cell from, Cell to, bool black) {
    // Bresenham's line: the error term in 64 bits so that no distance the
    // editor allows can overflow it.
    const std::int64_t dx = std::abs(std::int64_t{to.x} - from.x);
    const std::int64_t dy = -std::abs(std::int64_t{to.y} - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    std::int64_t error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (true) {
        canvas.Set(x, y, black);
        if (x == to.x && y == to.y) {
            return;
        }
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// The loops run over the visible part only, so a huge rectangle costs no more than the image's
// size. The edges keep their true positions from span: one that lies outside is dropped by Set,
// not drawn along the image's border.
void DrawRectangle(PixelCanvas& canvas, Cell a, Cell b, bool black) {
    const CellRect span = SpanOf(a, b);
    const CellRect visible = Intersection(span, WholeOf(canvas.Image()));
    for (int x = visible.left; x < visible.right; ++x) {
        canvas.Set(x, span.top, black);
        canvas.Set(x, span.bottom - 1, black);
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        canvas.Set(span.left, y, black);
        canvas.Set(span.right - 1, y, black);
    }
}

void FillRectangle(PixelCanvas& canvas, Cell a, Cell b, bool black) {
    const CellRect visible = Intersection(SpanOf(a, b), WholeOf(canvas.Image()));
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            canvas.Set(x, y, black);
        }
    }
}

// The ellipse touches the sides of the box spanned by a and b. Corners (0, 0) and (2, 2) give the
// four cells (2, 1), (0, 1), (1, 2) and (1, 0).
void DrawEllipse(PixelCanvas& canvas, Cell a, Cell b, bool black) {
    // The midpoint ellipse walked one quadrant at a time from the ends of the
    // horizontal axis, all four quadrants mirrored, with an error term in
    // whole numbers that also serves even widths and heights (whose centre
    // lies between cells).
    const CellRect span = SpanOf(a, b);
    std::int64_t left = span.left;
    std::int64_t right = span.right - 1;
    const std::int64_t width = right - left;  // the diameters, less one
    const std::int64_t height = std::int64_t{span.bottom} - 1 - span.top;
    const std::int64_t oddHeight = height & 1;
    std::int64_t stepX = 4 * (1 - width) * height * height;
    std::int64_t stepY = 4 * (oddHeight + 1) * width * width;
    std::int64_t error = stepX + stepY + oddHeight * width * width;
    // The walk starts at the middle row or rows: with the top at 0, three rows give lower = upper
    // = 1, and four rows give lower = 2 and upper = 1.
    std::int64_t lower = span.top + (height + 1) / 2;
    std::int64_t upper = lower - oddHeight;
    const std::int64_t growY = 8 * width * width;
    const std::int64_t growX = 8 * height * height;
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        canvas.Set(static_cast<int>(x), static_cast<int>(y), black);
    };
    do {
        plot(right, lower);
        plot(left, lower);
        plot(left, upper);
        plot(right, upper);
        const std::int64_t twice = 2 * error;
        if (twice <= stepY) {
            ++lower;
            --upper;
            stepY += growY;
            error += stepY;
        }
        // The second test reads error again instead of using twice, because the vertical step
        // above may have changed both error and stepY.
        if (twice >= stepX || 2 * error > stepY) {
            ++left;
            --right;
            stepX += growX;
            error += stepX;
        }
    } while (left <= right);
    // A flat ellipse (one or two cells wide) stops before its tips.
    while (lower - upper <= height) {
        // left and right have stepped past each other by now, hence the -1 and +1. In a box one
        // cell wide and five high the loop above draws only row 2; this one goes on to rows 3 and
        // 1, then 4 and 0.
        plot(left - 1, lower);
        plot(right + 1, lower++);
        plot(left - 1, upper);
        plot(right + 1, upper--);
    }
}

// Fills the area joined to the start cell through its four side neighbours; diagonal contact does
// not connect. The loop relies on image showing what canvas.Set has just written, since filled
// cells must stop matching target.
void FloodFill(PixelCanvas& canvas, Cell at, bool black) {
    const render::MonoImage& image = canvas.Image();
    if (at.x < 0 || at.y < 0 || at.x >= image.width || at.y >= image.height ||
        image.Black(at.x, at.y) == black) {
        return;
    }
    const bool target = !black;
    // Span by span with a stack of our own: an area of any size and shape
    // costs heap, never call depth.
    std::vector<Cell> pending{at};
    while (!pending.empty()) {
        const Cell seed = pending.back();
        pending.pop_back();
        // The same run can be queued from more than one neighbouring span, so a seed may already
        // be filled when its turn comes.
        if (image.Black(seed.x, seed.y) != target) {
            continue;
        }
        int left = seed.x;
        while (left > 0 && image.Black(left - 1, seed.y) == target) {
            --left;
        }
        int right = seed.x;
        while (right + 1 < image.width && image.Black(right + 1, seed.y) == target) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            canvas.Set(x, seed.y, black);
        }
        for (const int y : {seed.y - 1, seed.y + 1}) {
            if (y < 0 || y >= image.height) {
                continue;
            }
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool fillable = image.Black(x, y) == target;
                if (fillable && !inRun) {
                    // One seed per run is enough, as the run is widened to both sides when popped.
                    // If columns 2 to 8 were just filled and the next row is fillable at 2-3 and
                    // 6-8, the seeds are 2 and 6.
                    pending.push_back({x, y});
                }
                inRun = fillable;
            }
        }
    }
}

}  // namespace app
