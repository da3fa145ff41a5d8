// Drawing for the metafile playback on a true-colour bitmap image: filled
// polygons, lines of any width and stretched bitmaps, clipped to the image.
// Coordinates are the image's own, in floating point: pixel (x, y) covers
// x .. x + 1 and y .. y + 1, its centre at (x + 0.5, y + 0.5). Every step
// pays for its work from a budget first, so no input keeps it busy for long.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl::detail {

struct BitmapImage;

struct PointF {
    double x = 0;
    double y = 0;
};
using Ring = std::vector<PointF>;

// Raised when a playback has spent its budget; what is drawn stays.
struct BudgetSpent {};

// The work a playback may do, and the stop token it looks at as it goes.
class WorkBudget {
  public:
    WorkBudget(std::uint64_t units, const std::stop_token& stop) : left_(units), stop_(stop) {}
    // Pays for units of work: raises BudgetSpent when there are not that
    // many left, and EAbort "Operation aborted" once stop is requested.
    void Spend(std::uint64_t units);
    const std::stop_token& Stop() const { return stop_; }

  private:
    std::uint64_t left_;
    std::uint64_t sinceLook_ = 0;
    const std::stop_token& stop_;
};

// How overlapping parts of a set of polygons are filled: every other
// crossing, or wherever the outlines wind round.
enum class FillRule { Alternate, Winding };

// The six hatch patterns of a brush, in their order in metafiles.
enum class Hatch {
    None = -1,
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross
};

// What fills a shape: a colour everywhere, or hatch lines of it over what is there.
struct Paint {
    TColor colour = clBlack;
    Hatch hatch = Hatch::None;
};

// How a bitmap's pixels are put on the image's (the source, destination
// combinations of a raster operation that use no brush).
enum class BlitOp { Copy, And, Or, Xor, NotCopy };

// Where a bitmap goes: the image points that its source rectangle's left-top
// and right-bottom corners go to (either side may be reversed, mirroring it),
// and that rectangle in the bitmap's pixels, counted from its top row.
struct Blit {
    PointF from;
    PointF to;
    PointF sourceFrom;
    PointF sourceTo;
    BlitOp op = BlitOp::Copy;
};

class PlaybackRaster {
  public:
    // Draws on image, which must hold 32-bit pixels (MakeDeviceImage).
    PlaybackRaster(BitmapImage& image, WorkBudget& budget);

    int Width() const { return width_; }
    int Height() const { return height_; }
    WorkBudget& Budget() { return budget_; }

    // Fills the pixels whose centres lie inside rings (each closed by its
    // last point's edge to its first), by rule.
    void Fill(const std::vector<Ring>& rings, FillRule rule, const Paint& paint);
    // A line one pixel wide through the pixels holding a and b.
    void Line(PointF a, PointF b, TColor colour);
    // Lines of width pixels through points, with round ends and joins; a
    // closed stroke joins the last point to the first. Below 1.5 pixels the
    // lines are one pixel wide.
    void Stroke(const Ring& points, bool closed, double width, TColor colour);
    // Draws source's pixels where blit puts them, nearest pixel for pixel.
    void DrawBitmap(const BitmapImage& source, const Blit& blit);

  private:
    void FillSpan(int y, double left, double right, const Paint& paint);
    void Plot(int x, int y, TColor colour);

    BitmapImage& image_;
    WorkBudget& budget_;
    int width_;
    int height_;
};

// The number of points that outline an ellipse of that radius in pixels
// closely enough (within a quarter of a pixel), from 8 up to 1024.
int EllipsePoints(double radius);

}  // namespace vcl::detail
