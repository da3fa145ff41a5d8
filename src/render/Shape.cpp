#include "render/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace render {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Area averaging reads a source row in pieces of at most this many pixels.
constexpr int kChunkPixels = 1 << 14;

// The part of the picture the options work on.
struct Region {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

Region RegionOf(const PixelRows& picture, const std::optional<CropRect>& crop) {
    if (!crop) {
        return {0, 0, picture.Width(), picture.Height()};
    }
    const long long left = std::max<long long>(crop->x, 0);
    const long long top = std::max<long long>(crop->y, 0);
    const long long right =
        std::min<long long>(static_cast<long long>(crop->x) + crop->width, picture.Width());
    const long long bottom =
        std::min<long long>(static_cast<long long>(crop->y) + crop->height, picture.Height());
    if (right <= left || bottom <= top) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Draws the part of target row y that the picture covers; the rest stays white.
using RowPainter = std::function<void(int y, std::uint32_t* row)>;

void EmitRows(PictureSize target, const RowPainter& paint, const TargetRowSink& sink) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(target.width));
    for (int y = 0; y < target.height; ++y) {
        std::fill(row.begin(), row.end(), kOpaqueWhite);
        paint(y, row.data());
        sink(row.data());
    }
}

RowPainter TopLeft(const PixelRows& picture, const Region& region, PictureSize target) {
    const int w = std::min(region.width, target.width);
    const int h = std::min(region.height, target.height);
    return [&picture, region, w, h](int y, std::uint32_t* row) {
        if (y < h) {
            picture.Read(region.top + y, region.left, w, row);
        }
    };
}

// Where the fitted picture lands and how much source each target pixel covers.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double sx = 0;  // source pixels per target pixel, across
    double sy = 0;  // and down

    bool HasRow(int y) const { return y >= top && y < top + height; }
};

Placement Place(const Region& region, PictureSize target) {
    const double scale = std::min(static_cast<double>(target.width) / region.width,
                                  static_cast<double>(target.height) / region.height);
    Placement p;
    p.width = std::clamp(static_cast<int>(std::lround(region.width * scale)), 1, target.width);
    p.height = std::clamp(static_cast<int>(std::lround(region.height * scale)), 1, target.height);
    p.left = (target.width - p.width) / 2;
    p.top = (target.height - p.height) / 2;
    p.sx = static_cast<double>(region.width) / p.width;
    p.sy = static_cast<double>(region.height) / p.height;
    return p;
}

RowPainter FitNearest(const PixelRows& picture, const Region& region, const Placement& p) {
    return [&picture, region, p](int ty, std::uint32_t* row) {
        if (!p.HasRow(ty)) {
            return;
        }
        const int y = ty - p.top;
        const int py = std::min(region.height - 1, static_cast<int>((y + 0.5) * p.sy));
        for (int x = 0; x < p.width; ++x) {
            const int px = std::min(region.width - 1, static_cast<int>((x + 0.5) * p.sx));
            picture.Read(region.top + py, region.left + px, 1, row + p.left + x);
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

// Averages each target row from the source rows it covers, read in pieces;
// each target pixel adds its source pixels row by row, left to right.
class AreaAverager {
  public:
    AreaAverager(const PixelRows& picture, const Region& region, const Placement& p)
        : picture_(picture),
          region_(region),
          p_(p),
          piece_(static_cast<std::size_t>(std::min(region.width, kChunkPixels))),
          sums_(static_cast<std::size_t>(p.width)) {}

    void Paint(int ty, std::uint32_t* row) {
        if (!p_.HasRow(ty)) {
            return;
        }
        std::fill(sums_.begin(), sums_.end(), Sum{});
        const double y0 = (ty - p_.top) * p_.sy;
        const double y1 = (ty - p_.top + 1) * p_.sy;
        const int ys = static_cast<int>(std::floor(y0));
        const int ye = std::min(region_.height, static_cast<int>(std::ceil(y1)));
        for (int y = ys; y < ye; ++y) {
            const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
            for (int start = 0; start < region_.width; start += kChunkPixels) {
                AddPiece(y, wy, start, std::min(kChunkPixels, region_.width - start));
            }
        }
        for (int tx = 0; tx < p_.width; ++tx) {
            row[p_.left + tx] = sums_[static_cast<std::size_t>(tx)].Average();
        }
    }

  private:
    // Source row y's pixels start .. start + count - 1, weighted wy down.
    void AddPiece(int y, double wy, int start, int count) {
        picture_.Read(region_.top + y, region_.left + start, count, piece_.data());
        // Target columns whose source span meets this piece.
        const int first = static_cast<int>(std::floor(start / p_.sx));
        for (int tx = std::max(first - 1, 0); tx < p_.width; ++tx) {
            const double x0 = tx * p_.sx;
            const double x1 = (tx + 1) * p_.sx;
            if (x0 >= start + count) {
                break;
            }
            const int xs = std::max(start, static_cast<int>(std::floor(x0)));
            const int xe =
                std::min({region_.width, static_cast<int>(std::ceil(x1)), start + count});
            Sum& sum = sums_[static_cast<std::size_t>(tx)];
            for (int x = xs; x < xe; ++x) {
                const double w =
                    wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
                if (w <= 0) {
                    continue;
                }
                const std::uint32_t px = piece_[static_cast<std::size_t>(x - start)];
                sum.channel[0] += w * ((px >> 16) & 0xFFu);
                sum.channel[1] += w * ((px >> 8) & 0xFFu);
                sum.channel[2] += w * (px & 0xFFu);
                sum.total += w;
            }
        }
    }

    const PixelRows& picture_;
    Region region_;
    Placement p_;
    std::vector<std::uint32_t> piece_;
    std::vector<Sum> sums_;
};

}  // namespace

void ShapeRows(const PixelRows& picture, const std::optional<CropRect>& crop,
               std::optional<FitMode> fit, PictureSize target, const TargetRowSink& sink) {
    const Region region = RegionOf(picture, crop);
    if (region.Empty()) {
        EmitRows(
            target, [](int, std::uint32_t*) {}, sink);
    } else if (!fit) {
        EmitRows(target, TopLeft(picture, region, target), sink);
    } else if (*fit == FitMode::Nearest) {
        EmitRows(target, FitNearest(picture, region, Place(region, target)), sink);
    } else {
        AreaAverager averager(picture, region, Place(region, target));
        EmitRows(
            target, [&](int y, std::uint32_t* row) { averager.Paint(y, row); }, sink);
    }
}

}  // namespace render
