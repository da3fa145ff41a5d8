#include "cli/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cli {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Copies the w x h block of source at (sx, sy) to target at (tx, ty).
void Copy(const RgbImage& source, int sx, int sy, int w, int h, RgbImage& target, int tx, int ty) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            target.At(tx + x, ty + y) = source.At(sx + x, sy + y);
        }
    }
}

// One target pixel's extent in source coordinates, and its average colour.
std::uint32_t AreaAverage(const RgbImage& image, double x0, double x1, double y0, double y1) {
    double sum[3] = {0, 0, 0};
    double total = 0;
    const int xs = static_cast<int>(std::floor(x0));
    const int xe = std::min(image.width, static_cast<int>(std::ceil(x1)));
    const int ys = static_cast<int>(std::floor(y0));
    const int ye = std::min(image.height, static_cast<int>(std::ceil(y1)));
    for (int y = ys; y < ye; ++y) {
        const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
        for (int x = xs; x < xe; ++x) {
            const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
            if (w <= 0) {
                continue;
            }
            const std::uint32_t p = image.At(x, y);
            sum[0] += w * ((p >> 16) & 0xFFu);
            sum[1] += w * ((p >> 8) & 0xFFu);
            sum[2] += w * (p & 0xFFu);
            total += w;
        }
    }
    if (total <= 0) {
        return kOpaqueWhite;
    }
    auto channel = [&](int i) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(sum[i] / total, 0.0, 255.0)));
    };
    return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

}  // namespace

RgbImage Crop(const RgbImage& image, const CropRect& rect) {
    const long long left = std::max<long long>(rect.x, 0);
    const long long top = std::max<long long>(rect.y, 0);
    const long long right =
        std::min<long long>(static_cast<long long>(rect.x) + rect.width, image.width);
    const long long bottom =
        std::min<long long>(static_cast<long long>(rect.y) + rect.height, image.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    RgbImage result(static_cast<int>(right - left), static_cast<int>(bottom - top));
    Copy(image, static_cast<int>(left), static_cast<int>(top), result.width, result.height, result,
         0, 0);
    return result;
}

RgbImage FitTo(const RgbImage& image, FitMode mode, int width, int height) {
    RgbImage target(width, height, kOpaqueWhite);
    if (image.width <= 0 || image.height <= 0) {
        return target;
    }
    const double scale = std::min(static_cast<double>(width) / image.width,
                                  static_cast<double>(height) / image.height);
    const int w = std::clamp(static_cast<int>(std::lround(image.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(image.height * scale)), 1, height);
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    // Each target pixel covers this much of the source along each axis.
    const double sx = static_cast<double>(image.width) / w;
    const double sy = static_cast<double>(image.height) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = 0;
            if (mode == FitMode::Nearest) {
                const int px = std::min(image.width - 1, static_cast<int>((x + 0.5) * sx));
                const int py = std::min(image.height - 1, static_cast<int>((y + 0.5) * sy));
                pixel = image.At(px, py);
            } else {
                pixel = AreaAverage(image, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy);
            }
            target.At(left + x, top + y) = pixel;
        }
    }
    return target;
}

RgbImage TopLeftArea(const RgbImage& image, int width, int height) {
    RgbImage target(width, height, kOpaqueWhite);
    Copy(image, 0, 0, std::min(image.width, width), std::min(image.height, height), target, 0, 0);
    return target;
}

}  // namespace cli
