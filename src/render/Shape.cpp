/*
 * Maps the used part of a picture onto the target and emits the target's rows from the top.
 * UsedPart clips the crop, Land decides the size and position of the result in target pixels, and
 * a painter (unscaled, nearest or area averaging) fills the covered columns of a row. EmitRows
 * drives the painter and hands the finished row to the sink. Positions are kept as long long
 * because a scaled or offset picture may reach far beyond the target.
 */
#include "render/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace render {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Area averaging reads a row of the picture in pieces of at most this many pixels.
constexpr int kChunkPixels = 1 << 14;

// The part of the picture the options work on.
struct Region {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

Region RegionOf(int width, int height, const std::optional<CropRect>& crop) {
    const CropRect used = UsedPart(width, height, crop);
    return {used.x, used.y, used.width, used.height};
}

// Half of n rounded down for negative n too, where plain division would round towards zero: 3
// gives 1 and -3 gives -2. Centring thus rounds the same way whether the picture is smaller or
// larger than the target.
long long FloorHalf(long long n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

// The region must not be empty, since its sides are divisors. A 1000 x 500 region on a 200 x 200
// target has ratios 0.2 across and 0.4 down: Fit takes 0.2 and lands 200 x 100 at top 50, Fill
// takes 0.4 and lands 400 x 200 at left -100.
Landing Land(const Region& region, PictureSize target, const RenderOptions& options) {
    Landing l{0, 0, region.width, region.height};
    if (options.scaling) {
        const double across = static_cast<double>(target.width) / region.width;
        const double down = static_cast<double>(target.height) / region.height;
        switch (options.scaling->placement) {
            case Placement::Fit: {
                const double scale = std::min(across, down);
                // A very thin picture could round to 0 here. The lower bound of 1 keeps it visible
                // and keeps ScaleAcross and ScaleDown from dividing by zero.
                l.width = std::clamp(std::llround(region.width * scale), 1LL,
                                     static_cast<long long>(target.width));
                l.height = std::clamp(std::llround(region.height * scale), 1LL,
                                      static_cast<long long>(target.height));
                break;
            }
            case Placement::Fill: {
                const double scale = std::max(across, down);
                // Rounding must not leave the picture a pixel short of the target, or a white edge
                // would show.
                l.width = std::max(std::llround(region.width * scale),
                                   static_cast<long long>(target.width));
                l.height = std::max(std::llround(region.height * scale),
                                    static_cast<long long>(target.height));
                break;
            }
            case Placement::Stretch:
                l.width = target.width;
                l.height = target.height;
                break;
        }
    }
    // A given offset replaces centring for all placements. Without one, an unscaled or stretched
    // picture stays at the top-left corner.
    if (options.offset) {
        l.left = options.offset->x;
        l.top = options.offset->y;
    } else if (options.scaling && options.scaling->placement != Placement::Stretch) {
        l.left = FloorHalf(target.width - l.width);
        l.top = FloorHalf(target.height - l.height);
    }
    return l;
}

// The columns of the target that the landed picture covers, [first, last),
// and the same columns counted from the picture's left edge.
struct Columns {
    long long first = 0;
    long long last = 0;

    // A picture 400 wide landing at -100 on a target 200 wide covers columns 0 to 200, which are
    // its own columns 100 to 300. One landing wholly off the side gives last <= first.
    Columns(const Landing& l, PictureSize target)
        : first(std::max(l.left, 0LL)),
          last(std::min(l.left + l.width, static_cast<long long>(target.width))) {}
    bool Empty() const { return last <= first; }
};

bool HasRow(const Landing& l, int y) {
    return y >= l.top && y < l.top + l.height;
}

// Draws the part of target row y that the picture covers; the rest stays white.
using RowPainter = std::function<void(int y, std::uint32_t* row)>;

// The sink is called once per target row, covered or not, so receivers can count rows themselves.
// One buffer serves all rows, so a sink that wants to keep a row has to copy it before returning.
void EmitRows(PictureSize target, const RowPainter& paint, const TargetRowSink& sink) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(target.width));
    for (int y = 0; y < target.height; ++y) {
        std::fill(row.begin(), row.end(), kOpaqueWhite);
        paint(y, row.data());
        sink(row.data());
    }
}

RowPainter Unscaled(const PixelRows& picture, const Region& region, const Landing& l,
                    PictureSize target) {
    const Columns columns(l, target);
    // The picture is held by reference and must outlive the painter; the geometry is copied,
    // because columns is local to this function.
    return [&picture, region, l, columns](int ty, std::uint32_t* row) {
        if (!HasRow(l, ty) || columns.Empty()) {
            return;
        }
        // A landing at left -10 starts at target column 0 and reads from the region's column 10,
        // so what hangs off the target is not read.
        picture.Read(region.top + static_cast<int>(ty - l.top),
                     region.left + static_cast<int>(columns.first - l.left),
                     static_cast<int>(columns.last - columns.first), row + columns.first);
    };
}

// Picture pixels per target pixel, across and down.
double ScaleAcross(const Region& region, const Landing& l) {
    return static_cast<double>(region.width) / static_cast<double>(l.width);
}
double ScaleDown(const Region& region, const Landing& l) {
    return static_cast<double>(region.height) / static_cast<double>(l.height);
}

RowPainter Nearest(const PixelRows& picture, const Region& region, const Landing& l,
                   PictureSize target) {
    const Columns columns(l, target);
    const double sx = ScaleAcross(region, l);
    const double sy = ScaleDown(region, l);
    return [&picture, region, l, columns, sx, sy](int ty, std::uint32_t* row) {
        if (!HasRow(l, ty)) {
            return;
        }
        // The half selects the target pixel's centre: at 5 picture pixels per target pixel, column
        // 0 looks at 2.5 and takes pixel 2. The upper bound guards against rounding past the
        // region's last row or column.
        const long long y = ty - l.top;
        const auto py =
            std::min<long long>(region.height - 1, static_cast<long long>((y + 0.5) * sy));
        for (long long tx = columns.first; tx < columns.last; ++tx) {
            const long long x = tx - l.left;
            const auto px =
                std::min<long long>(region.width - 1, static_cast<long long>((x + 0.5) * sx));
            picture.Read(region.top + static_cast<int>(py), region.left + static_cast<int>(px), 1,
                         row + tx);
        }
    };
}

// The weighted sums of one target pixel.
struct Sum {
    std::array<double, 3> channel{};
    double total = 0;

    std::uint32_t Average() const {
        if (total <= 0) {
            return kOpaqueWhite;
        }
        auto level = [&](int i) {
            return static_cast<std::uint32_t>(
                std::lround(std::clamp(channel[static_cast<std::size_t>(i)] / total, 0.0, 255.0)));
        };
        return 0xFF000000u | level(0) << 16 | level(1) << 8 | level(2);
    }
};

// Averages each target row from the picture's rows it covers, read in
// pieces, and only the part of them under the target's columns; each
// target pixel adds its picture pixels row by row, left to right.
class AreaAverager {
  public:
    AreaAverager(const PixelRows& picture, const Region& region, const Landing& l,
                 PictureSize target)
        : picture_(picture),
          region_(region),
          l_(l),
          columns_(l, target),
          sx_(ScaleAcross(region, l)),
          sy_(ScaleDown(region, l)) {
        // Paint makes the same test, so the ranges and buffers left empty here are not used.
        if (columns_.Empty()) {
            return;
        }
        // The covered columns, counted from the picture's left edge, and the
        // picture's columns under them.
        placedFirst_ = columns_.first - l.left;
        placedLast_ = columns_.last - l.left;
        // With 2.5 picture pixels per target pixel, placed columns 100 to 300 need picture columns
        // 250 to 750. The end is rounded up to take in a partly covered pixel, then held to the
        // region's width.
        sourceFirst_ = static_cast<int>(std::floor(static_cast<double>(placedFirst_) * sx_));
        sourceLast_ = static_cast<int>(
            std::min<double>(region.width, std::ceil(static_cast<double>(placedLast_) * sx_)));
        piece_.resize(static_cast<std::size_t>(std::min(sourceLast_ - sourceFirst_, kChunkPixels)));
        sums_.resize(static_cast<std::size_t>(columns_.last - columns_.first));
    }

    void Paint(int ty, std::uint32_t* row) {
        if (!HasRow(l_, ty) || columns_.Empty()) {
            return;
        }
        std::fill(sums_.begin(), sums_.end(), Sum{});
        // The row's span down the picture, which need not fall on whole rows. At a scale of 2.5,
        // placed row 1 spans 2.5 to 5: picture row 2 weighs 0.5, rows 3 and 4 weigh 1.
        const double y0 = static_cast<double>(ty - l_.top) * sy_;
        const double y1 = static_cast<double>(ty - l_.top + 1) * sy_;
        const int ys = static_cast<int>(std::floor(y0));
        const int ye = std::min(region_.height, static_cast<int>(std::ceil(y1)));
        for (int y = ys; y < ye; ++y) {
            const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
            // A target pixel may straddle two pieces; both add to the same entry of sums_, so
            // averages are taken after all the rows and pieces are in.
            for (int start = sourceFirst_; start < sourceLast_; start += kChunkPixels) {
                AddPiece(y, wy, start, std::min(kChunkPixels, sourceLast_ - start));
            }
        }
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            row[static_cast<std::size_t>(columns_.first) + i] = sums_[i].Average();
        }
    }

  private:
    // The picture's row y, pixels start .. start + count - 1, weighted wy down.
    void AddPiece(int y, double wy, int start, int count) {
        if (wy <= 0) {
            return;  // no pixel of the row would weigh anything
        }
        picture_.Read(region_.top + y, region_.left + start, count, piece_.data());
        // The placed columns whose span of the picture meets this piece.
        const auto first = static_cast<long long>(std::floor(start / sx_));
        // Starting one column early makes up for rounding in the division above. A column that
        // ends before the piece has xs >= xe and adds nothing.
        for (long long tx = std::max(first - 1, placedFirst_); tx < placedLast_; ++tx) {
            const double x0 = static_cast<double>(tx) * sx_;
            const double x1 = static_cast<double>(tx + 1) * sx_;
            // Spans move rightwards with tx, so no later column can meet this piece either.
            if (x0 >= start + count) {
                break;
            }
            // At a scale of 2.5, column 1 spans 2.5 to 5: pixel 2 is a half part, 3 and 4 are
            // whole. When enlarging at 0.4, the same column spans 0.4 to 0.8, inside pixel 0; no
            // pixel is whole, and the first loop adds it with weight 0.4.
            const int xs = std::max(start, static_cast<int>(std::floor(x0)));
            const int xe =
                std::min({region_.width, static_cast<int>(std::ceil(x1)), start + count});
            // A pixel wholly inside the span is covered by exactly 1 and
            // weighs wy; those at its ends by the part of them inside it.
            const int innerStart = std::max(xs, static_cast<int>(std::ceil(x0)));
            const int innerEnd = std::min(xe, static_cast<int>(std::floor(x1)));
            Sum& sum = sums_[static_cast<std::size_t>(tx - placedFirst_)];
            int x = xs;
            for (; x < std::min(innerStart, xe); ++x) {
                AddPart(sum, x, start, wy, x0, x1);
            }
            for (; x < innerEnd; ++x) {
                Add(sum, piece_[static_cast<std::size_t>(x - start)], wy);
            }
            for (; x < xe; ++x) {
                AddPart(sum, x, start, wy, x0, x1);
            }
        }
    }

    // Weighs pixel x by the length of it that lies between x0 and x1, times wy.
    void AddPart(Sum& sum, int x, int start, double wy, double x0, double x1) const {
        const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
        if (w > 0) {
            Add(sum, piece_[static_cast<std::size_t>(x - start)], w);
        }
    }

    // Channels are averaged as the stored byte values, without conversion to linear light. Alpha
    // is ignored, as the pixels are opaque.
    static void Add(Sum& sum, std::uint32_t px, double w) {
        sum.channel[0] += w * ((px >> 16) & 0xFFu);
        sum.channel[1] += w * ((px >> 8) & 0xFFu);
        sum.channel[2] += w * (px & 0xFFu);
        sum.total += w;
    }

    const PixelRows& picture_;
    Region region_;
    Landing l_;
    Columns columns_;
    double sx_;
    double sy_;
    long long placedFirst_ = 0;
    long long placedLast_ = 0;
    int sourceFirst_ = 0;
    int sourceLast_ = 0;
    // Holds one piece of one picture row, and is overwritten by the next AddPiece.
    std::vector<std::uint32_t> piece_;
    // One entry per covered column, the first being placedFirst_; cleared at the start of a
    // painted row.
    std::vector<Sum> sums_;
};

}  // namespace

// Clips the crop to the picture: on a picture 100 wide, a crop at -10 of width 50 keeps columns 0
// to 40. The sums are made in long long because x + width may not fit an int. A crop that misses
// the picture gives an all-zero rectangle, which callers see as empty.
CropRect UsedPart(int width, int height, const std::optional<CropRect>& crop) {
    if (!crop) {
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    }
    const long long left = std::max<long long>(crop->x, 0);
    const long long top = std::max<long long>(crop->y, 0);
    const long long right =
        std::min<long long>(static_cast<long long>(crop->x) + crop->width, width);
    const long long bottom =
        std::min<long long>(static_cast<long long>(crop->y) + crop->height, height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Uses the same region and Land as ShapeRows, so the answer agrees with what is drawn, without
// reading a pixel.
Landing LandingOf(int width, int height, const RenderOptions& options) {
    const Region region = RegionOf(width, height, options.crop);
    if (region.Empty()) {
        return {};
    }
    return Land(region, options.Size(), options);
}

void ShapeRows(const PixelRows& picture, const RenderOptions& options, const TargetRowSink& sink) {
    const PictureSize target = options.Size();
    const Region region = RegionOf(picture.Width(), picture.Height(), options.crop);
    // Land needs a region with pixels, so an empty one is handled first; the sink still gets a
    // full set of white rows.
    if (region.Empty()) {
        EmitRows(
            target, [](int, std::uint32_t*) {}, sink);
        return;
    }
    const Landing l = Land(region, target, options);
    if (!options.scaling) {
        EmitRows(target, Unscaled(picture, region, l, target), sink);
    } else if (options.scaling->resampling == Resampling::Nearest) {
        EmitRows(target, Nearest(picture, region, l, target), sink);
    } else {
        // Unlike the other painters this one has buffers, so it is kept here and the lambda refers
        // to it while the rows are emitted.
        AreaAverager averager(picture, region, l, target);
        EmitRows(
            target, [&](int y, std::uint32_t* row) { averager.Paint(y, row); }, sink);
    }
}

}  // namespace render
