#include "formats/read/OutlineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "formats/read/FontLimits.h"

namespace formats {

namespace {

// Coordinates are kept in units of 1 / (2 * unitsPerEm) pixel: a font unit
// is 2 * pixelSize of them, and the centre of pixel row r lies at
// (2r + 1) * unitsPerEm exactly.
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;  // downwards
};
struct Edge {
    Point from;
    Point to;
};

// The most crossings of edges and rows one glyph may take to draw.
constexpr std::int64_t kMostCrossings = std::int64_t{1} << 24;

// floor(a / b) and ceil(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}
// a / b rounded to the nearest, halves away from zero, for b > 0.
std::int64_t RoundDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

class Flattener {
  public:
    Flattener(std::int64_t scale, std::int64_t unitsPerEm) : scale_(scale), em_(unitsPerEm) {}

    void Contour(const std::vector<OutlinePoint>& points, std::size_t first, std::size_t last) {
        const std::size_t count = last - first + 1;
        if (count < 2) {
            return;
        }
        auto at = [&](std::size_t i) { return points[first + i % count]; };
        auto scaled = [&](const OutlinePoint& p) { return Point{p.x * scale_, -p.y * scale_}; };
        // Start on the curve: the first point, the last, or the midpoint of
        // the two when both are off it.
        std::size_t start = 0;
        Point origin;
        if (at(0).onCurve) {
            origin = scaled(at(0));
            start = 1;
        } else if (at(count - 1).onCurve) {
            origin = scaled(at(count - 1));
        } else {
            origin = Mid(scaled(at(0)), scaled(at(count - 1)));
        }
        Point pen = origin;
        std::optional<Point> control;
        const std::size_t end = at(0).onCurve ? count : count - (at(count - 1).onCurve ? 1 : 0);
        for (std::size_t i = start; i < end; ++i) {
            const OutlinePoint& p = at(i);
            const Point q = scaled(p);
            if (p.onCurve) {
                if (control) {
                    Quad(pen, *control, q);
                    control.reset();
                } else {
                    Line(pen, q);
                }
                pen = q;
            } else if (control) {
                const Point mid = Mid(*control, q);
                Quad(pen, *control, mid);
                pen = mid;
                control = q;
            } else {
                control = q;
            }
        }
        if (control) {
            Quad(pen, *control, origin);
        } else {
            Line(pen, origin);
        }
    }

    std::vector<Edge>& Edges() { return edges_; }

  private:
    static Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

    void Line(Point a, Point b) {
        if (a.y != b.y && edges_.size() < kMostEdges) {
            edges_.push_back({a, b});
        }
    }

    // A quadratic Bézier cut into n lines, n chosen so that the lines stay
    // within an eighth of a pixel of the curve: a cut into n pieces strays
    // at most |p0 - 2c + p1| / (4 n^2), and an eighth of a pixel is
    // unitsPerEm / 4 of our units.
    void Quad(Point p0, Point c, Point p1) {
        const std::int64_t bend = std::abs(p0.x - 2 * c.x + p1.x) + std::abs(p0.y - 2 * c.y + p1.y);
        std::int64_t n = 1;
        while (n < kMostPieces && n * n * em_ < bend) {
            ++n;
        }
        Point from = p0;
        for (std::int64_t i = 1; i <= n; ++i) {
            const std::int64_t a = (n - i) * (n - i);
            const std::int64_t b = 2 * i * (n - i);
            const std::int64_t d = i * i;
            const Point to = i == n ? p1
                                    : Point{RoundDiv(a * p0.x + b * c.x + d * p1.x, n * n),
                                            RoundDiv(a * p0.y + b * c.y + d * p1.y, n * n)};
            Line(from, to);
            from = to;
        }
    }

    static constexpr std::int64_t kMostPieces = 64;
    // A glyph's lines beyond these are left out (no real glyph comes near).
    static constexpr std::size_t kMostEdges = std::size_t{1} << 18;
    std::int64_t scale_;
    std::int64_t em_;
    std::vector<Edge> edges_;
};

}  // namespace

Glyph RasterizeOutline(const Outline& outline, int advance, int unitsPerEm, int pixelSize) {
    const std::int64_t em = unitsPerEm;
    const std::int64_t scale = 2 * std::int64_t{pixelSize};
    Glyph glyph;
    glyph.advance = static_cast<int>(RoundDiv(std::int64_t{advance} * pixelSize, em));
    Flattener flattener(scale, em);
    std::size_t first = 0;
    for (const std::uint32_t last : outline.contourEnds) {
        if (last >= outline.points.size() || last < first) {
            break;
        }
        flattener.Contour(outline.points, first, last);
        first = std::size_t{last} + 1;
    }
    std::vector<Edge>& edges = flattener.Edges();
    if (edges.empty()) {
        return glyph;
    }
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t minY = minX;
    std::int64_t maxY = maxX;
    for (const Edge& e : edges) {
        minX = std::min({minX, e.from.x, e.to.x});
        maxX = std::max({maxX, e.from.x, e.to.x});
        minY = std::min({minY, e.from.y, e.to.y});
        maxY = std::max({maxY, e.from.y, e.to.y});
    }
    // The pixels whose centres can lie inside: column c's centre is at
    // (2c + 1) * em, and a centre on the right or bottom edge is outside.
    const std::int64_t unit = 2 * em;
    const std::int64_t cut = font_limits::kMaxGlyphSide;
    const std::int64_t firstColumn = std::clamp(CeilDiv(minX - em, unit), -cut, cut);
    const std::int64_t endColumn =
        std::clamp(CeilDiv(maxX - em, unit), -cut, std::min(cut, firstColumn + cut));
    const std::int64_t firstRow = std::clamp(CeilDiv(minY - em, unit), -cut, cut);
    const std::int64_t endRow =
        std::clamp(CeilDiv(maxY - em, unit), -cut, std::min(cut, firstRow + cut));
    if (endColumn <= firstColumn || endRow <= firstRow) {
        return glyph;
    }
    const int width = static_cast<int>(endColumn - firstColumn);
    const int height = static_cast<int>(endRow - firstRow);
    glyph.left = static_cast<int>(firstColumn);
    glyph.top = static_cast<int>(-firstRow);
    glyph.bitmap = render::MonoImage(width, height);

    // The rows each edge crosses, and the work all of them take: a glyph
    // that would take more is left blank (no real glyph comes near).
    struct Span {
        const Edge* edge;
        std::int64_t firstRow;
        std::int64_t endRow;
    };
    std::vector<Span> spans;
    spans.reserve(edges.size());
    std::int64_t work = 0;
    for (const Edge& e : edges) {
        const std::int64_t top = std::min(e.from.y, e.to.y);
        const std::int64_t bottom = std::max(e.from.y, e.to.y);
        const std::int64_t from = std::max(CeilDiv(top - em, unit), firstRow);
        const std::int64_t to = std::min(CeilDiv(bottom - em, unit), endRow);
        if (to > from) {
            spans.push_back({&e, from, to});
            work += to - from;
        }
    }
    if (work > kMostCrossings) {
        return glyph;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.firstRow < b.firstRow; });

    // Each row: where the edges cross the line through its pixels' centres,
    // as the first column at or right of the crossing, with the edge's
    // direction; the columns between them are inside where the sum of the
    // directions so far is not zero.
    struct Crossing {
        std::int64_t column;
        int winding;
        bool operator<(const Crossing& other) const { return column < other.column; }
    };
    std::vector<Crossing> crossings;
    std::vector<const Span*> active;
    std::size_t next = 0;
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        while (next < spans.size() && spans[next].firstRow <= row) {
            active.push_back(&spans[next++]);
        }
        std::erase_if(active, [&](const Span* s) { return s->endRow <= row; });
        const std::int64_t centre = (2 * row + 1) * em;
        crossings.clear();
        for (const Span* span : active) {
            const Edge& e = *span->edge;
            const bool down = e.to.y > e.from.y;
            const Point& top = down ? e.from : e.to;
            const Point& bottom = down ? e.to : e.from;
            // x = top.x + (bottom.x - top.x) * (centre - top.y) / (bottom.y - top.y),
            // and the first column whose centre is at or right of x.
            const std::int64_t dy = bottom.y - top.y;
            const std::int64_t numerator = top.x * dy + (bottom.x - top.x) * (centre - top.y);
            crossings.push_back({CeilDiv(numerator - em * dy, unit * dy), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        const int y = static_cast<int>(row - firstRow);
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            if (winding == 0) {
                continue;
            }
            const std::int64_t from = std::max(crossings[i].column, firstColumn);
            const std::int64_t to = std::min(crossings[i + 1].column, endColumn);
            for (std::int64_t c = from; c < to; ++c) {
                glyph.bitmap.SetBlack(static_cast<int>(c - firstColumn), y, true);
            }
        }
    }
    return glyph;
}

}  // namespace formats
