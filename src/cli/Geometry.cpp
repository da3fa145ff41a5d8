/*
 * Produces a 96 x 48 image from part of a picture, either by copying its top-left corner or by
 * scaling it to fit. ScreenImage starts from an all-white image, clips the crop rectangle to a
 * Region, and hands both to TopLeft, FitNearest or FitArea, which overwrite just the pixels they
 * cover. The two scaling paths also need the Placement that Place derives from the region. Source
 * pixels come through PixelRows::Read as runs of one row, so none of these functions holds the
 * whole picture.
 */
#include "cli/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "screen/ScreenFile.h"

namespace cli {

namespace {

// Pixels are packed with alpha in the top byte, then red, green and blue, the order Average
// writes.
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Area averaging reads a source row in pieces of at most this many pixels.
constexpr int kChunkPixels = 1 << 14;

// The part of the picture the options work on.
struct Region {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

Region RegionOf(const PixelRows& picture, const std::optional<CropRect>& crop) {
    if (!crop) {
        return {0, 0, picture.Width(), picture.Height()};
    }
    const long long left = std::max<long long>(crop->x, 0);
    const long long top = std::max<long long>(crop->y, 0);
    // The right edge is measured from the crop's own x, not the clamped left: x -10 with width 30
    // leaves columns 0 to 19, not 0 to 29. The sum is made in long long because x + width may pass
    // the range of int.
    const long long right =
        std::min<long long>(static_cast<long long>(crop->x) + crop->width, picture.Width());
    const long long bottom =
        std::min<long long>(static_cast<long long>(crop->y) + crop->height, picture.Height());
    // Without this test a rectangle wholly outside the picture would give a negative width or
    // height. The default Region has zero sides, which ScreenImage takes as nothing to draw.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void TopLeft(const PixelRows& picture, const Region& region, RgbImage& out) {
    const int w = std::min(region.width, screen::kWidth);
    const int h = std::min(region.height, screen::kHeight);
    for (int y = 0; y < h; ++y) {
        // Each run is read straight into the output row, so w must not exceed the screen's width;
        // the min above sees to that.
        picture.Read(region.top + y, region.left, w, &out.At(0, y));
    }
}

// Where the fitted picture lands and how much source each target pixel covers.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double sx = 0;  // source pixels per target pixel, across
    double sy = 0;  // and down
};

Placement Place(const Region& region) {
    // The smaller ratio wins so that both sides fit. A 200 x 50 region has ratios 0.48 and 0.96,
    // so it becomes 96 x 24 and lands at left 0, top 12.
    const double scale = std::min(static_cast<double>(screen::kWidth) / region.width,
                                  static_cast<double>(screen::kHeight) / region.height);
    Placement p;
    p.width = std::clamp(static_cast<int>(std::lround(region.width * scale)), 1, screen::kWidth);
    // A very long, thin region would round to no rows at all: 10000 x 10 scales to a height of
    // 0.096, which is raised to 1. A zero here would also break the division for sy below.
    p.height = std::clamp(static_cast<int>(std::lround(region.height * scale)), 1, screen::kHeight);
    p.left = (screen::kWidth - p.width) / 2;
    p.top = (screen::kHeight - p.height) / 2;
    // Derived from the rounded size rather than from scale, so the target pixels together span the
    // whole region on each axis. sx and sy may therefore differ slightly.
    p.sx = static_cast<double>(region.width) / p.width;
    p.sy = static_cast<double>(region.height) / p.height;
    return p;
}

void FitNearest(const PixelRows& picture, const Region& region, const Placement& p, RgbImage& out) {
    for (int y = 0; y < p.height; ++y) {
        // The half aims at the target pixel's centre: with sy 2.5, rows 0 and 1 read source rows 1
        // and 3. The min guards the last row against rounding up to the region's height.
        const int py = std::min(region.height - 1, static_cast<int>((y + 0.5) * p.sy));
        for (int x = 0; x < p.width; ++x) {
            const int px = std::min(region.width - 1, static_cast<int>((x + 0.5) * p.sx));
            picture.Read(region.top + py, region.left + px, 1, &out.At(p.left + x, p.top + y));
        }
    }
}

// The weighted sums of one target pixel.
struct Sum {
    std::array<double, 3> channel{};
    double total = 0;

    std::uint32_t Average() const {
        // A pixel that gathered no weight would otherwise divide by zero.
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

// Source rows are read once for each target row they fall in, in pieces;
// each target pixel adds its source pixels row by row, left to right.
void FitArea(const PixelRows& picture, const Region& region, const Placement& p, RgbImage& out) {
    std::vector<std::uint32_t> piece(
        static_cast<std::size_t>(std::min(region.width, kChunkPixels)));
    // Kept across the pieces and rows of one target row, so a target pixel that straddles two
    // pieces gets its share from both.
    std::vector<Sum> sums(static_cast<std::size_t>(p.width));
    for (int ty = 0; ty < p.height; ++ty) {
        std::fill(sums.begin(), sums.end(), Sum{});
        const double y0 = ty * p.sy;
        const double y1 = (ty + 1) * p.sy;
        const int ys = static_cast<int>(std::floor(y0));
        // Rounding can push y1 just past the region's last row, and the ceiling would then add a
        // row that does not exist.
        const int ye = std::min(region.height, static_cast<int>(std::ceil(y1)));
        for (int y = ys; y < ye; ++y) {
            // The height of source row y that lies inside the target row. With sy 2.5, target row
            // 1 covers 2.5 to 5, so source row 2 weighs 0.5 and rows 3 and 4 weigh 1 each.
            const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
            for (int start = 0; start < region.width; start += kChunkPixels) {
                const int count = std::min(kChunkPixels, region.width - start);
                picture.Read(region.top + y, region.left + start, count, piece.data());
                // Target columns whose source span meets this piece.
                const int first = static_cast<int>(std::floor(start / p.sx));
                // Starting one column early makes up for rounding in the division. A column that
                // does not meet the piece gets an empty x range and adds nothing.
                for (int tx = std::max(first - 1, 0); tx < p.width; ++tx) {
                    const double x0 = tx * p.sx;
                    const double x1 = (tx + 1) * p.sx;
                    if (x0 >= start + count) {
                        break;
                    }
                    const int xs = std::max(start, static_cast<int>(std::floor(x0)));
                    const int xe =
                        std::min({region.width, static_cast<int>(std::ceil(x1)), start + count});
                    Sum& sum = sums[static_cast<std::size_t>(tx)];
                    for (int x = xs; x < xe; ++x) {
                        const double w =
                            wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
                        if (w <= 0) {
                            continue;
                        }
                        const std::uint32_t px = piece[static_cast<std::size_t>(x - start)];
                        sum.channel[0] += w * ((px >> 16) & 0xFFu);
                        sum.channel[1] += w * ((px >> 8) & 0xFFu);
                        sum.channel[2] += w * (px & 0xFFu);
                        sum.total += w;
                    }
                }
            }
        }
        for (int tx = 0; tx < p.width; ++tx) {
            out.At(p.left + tx, p.top + ty) = sums[static_cast<std::size_t>(tx)].Average();
        }
    }
}

}  // namespace

RgbImage ScreenImage(const PixelRows& picture, const std::optional<CropRect>& crop,
                     std::optional<FitMode> fit) {
    RgbImage out(screen::kWidth, screen::kHeight, kOpaqueWhite);
    const Region region = RegionOf(picture, crop);
    // This must come before Place, which divides by both sides of the region.
    if (region.width <= 0 || region.height <= 0) {
        return out;
    }
    if (!fit) {
        TopLeft(picture, region, out);
    } else if (*fit == FitMode::Nearest) {
        FitNearest(picture, region, Place(region), out);
    } else {
        FitArea(picture, region, Place(region), out);
    }
    return out;
}

}  // namespace cli
