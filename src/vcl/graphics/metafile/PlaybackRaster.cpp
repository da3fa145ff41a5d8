/*
 * Turns shapes given in image coordinates into pixels, taking a pixel when its centre lies in the
 * shape. Fill builds a list of edges and sweeps down the rows, handing the stretches between
 * crossings to FillSpan; wide strokes are built from such fills, while thin ones step from pixel
 * to pixel through Line and Plot. DrawBitmap works the other way, from each image pixel back to
 * the source. The drawing steps draw on one shared WorkBudget, which can throw midway and leave a
 * shape partly drawn.
 */
#include "vcl/graphics/metafile/PlaybackRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/Pixels.h"

namespace vcl::detail {

namespace {

// Work between two looks at the stop token: well under a millisecond.
constexpr std::uint64_t kUnitsBetweenLooks = std::uint64_t{1} << 16;

// Coordinates are kept within this distance of the image, so that every
// conversion to a whole pixel stays far inside the range of int.
constexpr double kFar = 1 << 24;

// Each axis is limited by itself, so a segment ending beyond the limit changes its slope; points
// within 16777216 of zero pass unchanged.
PointF Clamped(PointF p) {
    return {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)};
}

// The image's 0x00RRGGBB for a colour.
std::uint32_t PixelOf(TColor c) {
    // Red 0x12, green 0x34 and blue 0x56 give 0x00123456, with the top byte zero.
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

// One side of a ring, turned so that top < bottom; winding remembers which way it ran. Fill drops
// level sides first, so slope never divides by zero.
struct Edge {
    double top;
    double bottom;
    double xAtTop;
    double slope;  // x per y
    int winding;   // +1 downwards, -1 upwards
};

// Where an edge meets the centre line of a row. Crossings at the same x may sort in either order,
// as the span between them holds no pixel.
struct Crossing {
    double x;
    int winding;
    bool operator<(const Crossing& other) const { return x < other.x; }
};

// The pattern repeats every 8 pixels from the image's corner, not the shape's, so hatches of
// neighbouring shapes line up. The mask also works for a negative x - y: at (1, 9) it is -8, and
// -8 & 7 is 0.
bool OnHatch(Hatch hatch, int x, int y) {
    switch (hatch) {
        case Hatch::Horizontal:
            return (y & 7) == 0;
        case Hatch::Vertical:
            return (x & 7) == 0;
        case Hatch::ForwardDiagonal:
            return ((x - y) & 7) == 0;
        case Hatch::BackwardDiagonal:
            return ((x + y) & 7) == 0;
        case Hatch::Cross:
            return (y & 7) == 0 || (x & 7) == 0;
        case Hatch::DiagonalCross:
            return ((x - y) & 7) == 0 || ((x + y) & 7) == 0;
        case Hatch::None:
            break;
    }
    return true;
}

// Cuts the segment a..b to the part inside the box; false when none is.
bool ClipSegment(PointF& a, PointF& b, double left, double top, double right, double bottom) {
    // Points on the segment are a + t * (b - a); each side of the box narrows the range from..to
    // of t that is left.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double from = 0;
    double to = 1;
    // Each side: the segment runs inward where p < 0, outward where p > 0.
    const auto side = [&](double p, double q) {
        // Parallel to this side: the whole segment is within it or none is, and dividing by p must
        // be avoided.
        if (p == 0) {
            return q >= 0;
        }
        // With a.x = -11, b.x = 9 and left = -1, p is -20 and q is -10, so t is 0.5 and the
        // segment enters at x = -1.
        const double t = q / p;
        if (p < 0) {
            if (t > to) {
                return false;
            }
            from = std::max(from, t);
        } else {
            if (t < from) {
                return false;
            }
            to = std::min(to, t);
        }
        return true;
    };
    if (!side(-dx, a.x - left) || !side(dx, right - a.x) || !side(-dy, a.y - top) ||
        !side(dy, bottom - a.y)) {
        return false;
    }
    // Both ends are computed from the old a, which the next line overwrites.
    const PointF start = a;
    a = {start.x + from * dx, start.y + from * dy};
    b = {start.x + to * dx, start.y + to * dy};
    return true;
}

Ring Circle(PointF centre, double radius) {
    const int count = EllipsePoints(radius);
    Ring ring;
    ring.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        ring.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return ring;
}

}  // namespace

void WorkBudget::Spend(std::uint64_t units) {
    // Compared before subtracting, as the unsigned remainder would wrap. Spending exactly what is
    // left succeeds; after a failure nothing is left, so later work fails too.
    if (units > left_) {
        left_ = 0;
        throw BudgetSpent{};
    }
    left_ -= units;
    sinceLook_ += units;
    if (sinceLook_ >= kUnitsBetweenLooks) {
        sinceLook_ = 0;
        ThrowIfStopped(stop_);
    }
}

// A chord of half angle s strays radius * (1 - cos s) from the circle; setting that to the
// tolerance gives s, and pi / s chords go round. Radius 100 gives s of about 0.0707, so 45 points.
int EllipsePoints(double radius) {
    constexpr double kTolerance = 0.25;
    // Written as a negation so that NaN also lands here; below a radius of 0.125 the acos would
    // have no value.
    if (!(radius > kTolerance)) {
        return 8;
    }
    const double step = std::acos(1 - kTolerance / radius);
    // Clamped before the conversion, since a huge radius makes step 0 and the quotient infinite.
    return static_cast<int>(std::clamp(std::ceil(std::numbers::pi / step), 8.0, 1024.0));
}

PlaybackRaster::PlaybackRaster(BitmapImage& image, WorkBudget& budget)
    : image_(image), budget_(budget), width_(image.width), height_(image.height) {}

void PlaybackRaster::Plot(int x, int y, TColor colour) {
    // Needed even after clipping, because Line clips to a box slightly larger than the image.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        StoreU32(image_.Row(y) + 4 * static_cast<std::size_t>(x), PixelOf(colour));
    }
}

void PlaybackRaster::FillSpan(int y, double left, double right, const Paint& paint) {
    // Takes x when left <= x + 0.5 < right: 1.5 to 3.5 fills pixels 1 and 2. Spans that share an
    // end thus neither overlap nor leave a gap.
    const int first = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
    const int last = std::min(width_ - 1, static_cast<int>(std::ceil(right - 0.5)) - 1);
    if (first > last) {
        return;
    }
    budget_.Spend(static_cast<std::uint64_t>(last - first + 1));
    std::uint8_t* row = image_.Row(y);
    const std::uint32_t pixel = PixelOf(paint.colour);
    for (int x = first; x <= last; ++x) {
        if (paint.hatch == Hatch::None || OnHatch(paint.hatch, x, y)) {
            StoreU32(row + 4 * static_cast<std::size_t>(x), pixel);
        }
    }
}

void PlaybackRaster::Fill(const std::vector<Ring>& rings, FillRule rule, const Paint& paint) {
    std::uint64_t points = 0;
    for (const Ring& ring : rings) {
        points += ring.size();
    }
    // Paid before the edges are reserved, so the budget also bounds the memory.
    budget_.Spend(points);
    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(points));
    double top = kFar;
    double bottom = -kFar;
    for (const Ring& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const PointF a = Clamped(ring[i]);
            const PointF b = Clamped(ring[(i + 1) % ring.size()]);
            if (a.y == b.y) {
                continue;
            }
            const PointF& upper = a.y < b.y ? a : b;
            const PointF& lower = a.y < b.y ? b : a;
            edges.push_back({upper.y, lower.y, upper.x, (lower.x - upper.x) / (lower.y - upper.y),
                             a.y < b.y ? 1 : -1});
            top = std::min(top, upper.y);
            bottom = std::max(bottom, lower.y);
        }
    }
    if (edges.empty()) {
        return;
    }
    // Rows follow the same half-open rule as the columns in FillSpan.
    const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
    const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(bottom - 0.5)) - 1);
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.top < b.top; });

    // Points into edges, which must not grow or be sorted again from here on.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + 0.5;
        for (; next < edges.size() && edges[next].top <= centre; ++next) {
            active.push_back(&edges[next]);
        }
        // An edge counts while top <= centre < bottom, so a corner lying exactly on a centre line,
        // where the outline runs on downwards, is crossed once and not twice.
        std::erase_if(active, [centre](const Edge* e) { return e->bottom <= centre; });
        // Sorting the row's crossings takes about n log n steps.
        budget_.Spend(active.size() * (1 + std::bit_width(active.size())) + 1);
        crossings.clear();
        for (const Edge* e : active) {
            crossings.push_back({e->xAtTop + (centre - e->top) * e->slope, e->winding});
        }
        std::sort(crossings.begin(), crossings.end());
        if (rule == FillRule::Alternate) {
            // Crossings at 2, 5, 9 and 12 fill 2 to 5 and 9 to 12.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                FillSpan(y, crossings[i].x, crossings[i + 1].x, paint);
            }
        } else {
            int winding = 0;
            // The same crossings with windings +1, +1, -1, -1 sum to 1, 2, 1, so the middle
            // stretch from 5 to 9 is filled as well.
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding != 0) {
                    FillSpan(y, crossings[i].x, crossings[i + 1].x, paint);
                }
            }
        }
    }
}

void PlaybackRaster::Line(PointF a, PointF b, TColor colour) {
    a = Clamped(a);
    b = Clamped(b);
    // Bounds the loop below by the image's size, however far off the ends are.
    if (!ClipSegment(a, b, -1, -1, width_ + 1, height_ + 1)) {
        return;
    }
    int x = static_cast<int>(std::floor(a.x));
    int y = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::floor(b.x));
    const int y1 = static_cast<int>(std::floor(b.y));
    const int dx = std::abs(x1 - x);
    // Kept negative, so that error balances the two axes in whole numbers. From (0, 0) to (3, 1),
    // error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dy = -std::abs(y1 - y);
    const int stepX = x < x1 ? 1 : -1;
    const int stepY = y < y1 ? 1 : -1;
    budget_.Spend(static_cast<std::uint64_t>(std::max(dx, -dy)) + 1);
    int error = dx + dy;
    for (;;) {
        Plot(x, y, colour);
        if (x == x1 && y == y1) {
            break;
        }
        // Taken once for both tests, as the first may change error; when both pass the step is
        // diagonal.
        const int twice = 2 * error;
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

void PlaybackRaster::Stroke(const Ring& points, bool closed, double width, TColor colour) {
    if (points.empty()) {
        return;
    }
    budget_.Spend(points.size());
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    if (!(width >= 1.5)) {
        // A lone open point has no segments, yet still shows as a dot.
        if (points.size() == 1) {
            Line(points[0], points[0], colour);
        }
        for (std::size_t i = 0; i < segments; ++i) {
            Line(points[i], points[(i + 1) % points.size()], colour);
        }
        return;
    }
    // Wider than the image is as wide as it need be.
    const double half = std::min(width, 4.0 * (width_ + height_)) / 2;
    const Paint paint{colour, Hatch::None};
    const auto visible = [&](PointF a, PointF b) {
        return std::max(a.x, b.x) + half >= 0 && std::min(a.x, b.x) - half <= width_ &&
               std::max(a.y, b.y) + half >= 0 && std::min(a.y, b.y) - half <= height_;
    };
    const PointF first = Clamped(points[0]);
    // A closed stroke needs no disc here: its last segment ends on the first point and puts one
    // there.
    if (!closed && visible(first, first)) {
        Fill({Circle(first, half)}, FillRule::Alternate, paint);
    }
    for (std::size_t i = 0; i < segments; ++i) {
        const PointF a = Clamped(points[i]);
        const PointF b = Clamped(points[(i + 1) % points.size()]);
        if (!visible(a, b)) {
            continue;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Coinciding points have no direction to widen across, so they get the disc alone.
        if (length > 0) {
            // The normal scaled to half the width: from (0, 0) to (10, 0) with half 2 it is (0,
            // 2), giving sides at y = 2 and y = -2.
            const double nx = -(b.y - a.y) / length * half;
            const double ny = (b.x - a.x) / length * half;
            Fill({{{a.x + nx, a.y + ny},
                   {b.x + nx, b.y + ny},
                   {b.x - nx, b.y - ny},
                   {a.x - nx, a.y - ny}}},
                 FillRule::Alternate, paint);
        }
        // Serves as the join to the next segment or as the end cap. Each piece is a Fill of its
        // own, because overlaps within one alternate fill would cancel out.
        Fill({Circle(b, half)}, FillRule::Alternate, paint);
    }
}

void PlaybackRaster::DrawBitmap(const BitmapImage& source, const Blit& blit) {
    const PointF from = Clamped(blit.from);
    const PointF to = Clamped(blit.to);
    // An empty side would divide by zero in u or v below.
    if (from.x == to.x || from.y == to.y) {
        return;
    }
    const int firstX = std::max(0, static_cast<int>(std::ceil(std::min(from.x, to.x) - 0.5)));
    const int lastX =
        std::min(width_ - 1, static_cast<int>(std::ceil(std::max(from.x, to.x) - 0.5)) - 1);
    const int firstY = std::max(0, static_cast<int>(std::ceil(std::min(from.y, to.y) - 0.5)));
    const int lastY =
        std::min(height_ - 1, static_cast<int>(std::ceil(std::max(from.y, to.y) - 0.5)) - 1);
    if (firstX > lastX || firstY > lastY) {
        return;
    }
    // The source column of each image column (-1 outside the source), and
    // the source's row under the image row, read once for the rows it covers.
    const auto columns = static_cast<std::size_t>(lastX - firstX + 1);
    budget_.Spend(columns);
    std::vector<int> sourceColumns(columns, -1);
    for (std::size_t i = 0; i < columns; ++i) {
        // How far the pixel's centre lies from from.x towards to.x. Mirrored, with from.x 10, to.x
        // 6 and source 0 to 4, pixel 6 gives 0.875 and column 3, pixel 9 gives 0.125 and column 0.
        const double u = (firstX + static_cast<double>(i) + 0.5 - from.x) / (to.x - from.x);
        const double x = std::floor(blit.sourceFrom.x + u * (blit.sourceTo.x - blit.sourceFrom.x));
        // Tested as a double, since the source rectangle is not clamped and might not fit an int.
        if (x >= 0 && x < source.width) {
            sourceColumns[i] = static_cast<int>(x);
        }
    }
    std::vector<std::uint32_t> sourceRow(static_cast<std::size_t>(source.width));
    // Matches no row, so the first one needed is read; when enlarging, image rows that share a
    // source row reuse it.
    int rowRead = -1;
    for (int y = firstY; y <= lastY; ++y) {
        budget_.Spend(columns);
        const double v = (y + 0.5 - from.y) / (to.y - from.y);
        const double sourceY =
            std::floor(blit.sourceFrom.y + v * (blit.sourceTo.y - blit.sourceFrom.y));
        // Image rows that fall outside the source keep what they hold.
        if (!(sourceY >= 0 && sourceY < source.height)) {
            continue;
        }
        if (static_cast<int>(sourceY) != rowRead) {
            rowRead = static_cast<int>(sourceY);
            budget_.Spend(sourceRow.size());
            source.ReadRowArgb(rowRead, sourceRow.data(), sourceRow.size());
        }
        std::uint8_t* row = image_.Row(y) + 4 * static_cast<std::size_t>(firstX);
        for (std::size_t i = 0; i < columns; ++i, row += 4) {
            if (sourceColumns[i] < 0) {
                continue;
            }
            const std::uint32_t pixel = sourceRow[static_cast<std::size_t>(sourceColumns[i])];
            const std::uint32_t there = LoadU32(row);
            std::uint32_t result = pixel;
            switch (blit.op) {
                case BlitOp::Copy:
                    break;
                case BlitOp::And:
                    result = there & pixel;
                    break;
                case BlitOp::Or:
                    result = there | pixel;
                    break;
                case BlitOp::Xor:
                    result = there ^ pixel;
                    break;
                case BlitOp::NotCopy:
                    result = ~pixel;
                    break;
            }
            // Keeps the top byte zero, which NotCopy would otherwise set: ~0x00123456 is
            // 0xFFEDCBA9, stored as 0x00EDCBA9.
            StoreU32(row, result & 0xFFFFFFu);
        }
    }
}

}  // namespace vcl::detail
