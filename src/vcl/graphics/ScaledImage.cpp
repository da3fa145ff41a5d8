#include "vcl/graphics/ScaledImage.h"

#include <algorithm>

#include "vcl/graphics/Cancellation.h"

namespace vcl {

namespace {

// Samples a scaled pixel takes along each side, at most.
constexpr std::uint64_t kSamplesPerSide = 4;

// For each of count scaled pixels along a side of source pixels, the source
// positions it samples: up to kSamplesPerSide, at the middles of equal parts
// of the span it covers.
std::vector<std::vector<int>> SamplePositions(int source, int count) {
    const auto total = static_cast<std::uint64_t>(source);
    const auto parts = static_cast<std::uint64_t>(count);
    std::vector<std::vector<int>> positions(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < parts; ++i) {
        const std::uint64_t from = i * total / parts;
        const std::uint64_t span = (i + 1) * total / parts - from;
        const std::uint64_t samples = std::min(span, kSamplesPerSide);
        for (std::uint64_t s = 0; s < samples; ++s) {
            positions[i].push_back(static_cast<int>(from + (2 * s + 1) * span / (2 * samples)));
        }
    }
    return positions;
}

}  // namespace

ImageSize FitInside(int width, int height, int boxWidth, int boxHeight) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        return {};
    }
    if (width <= boxWidth && height <= boxHeight) {
        return {width, height};
    }
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(height);
    const auto bw = static_cast<std::uint64_t>(boxWidth);
    const auto bh = static_cast<std::uint64_t>(boxHeight);
    // The side that is the larger part of the box's decides; the other is
    // rounded to the nearest pixel.
    if (w * bh >= h * bw) {
        const std::uint64_t scaled = (h * bw + w / 2) / w;
        return {boxWidth, static_cast<int>(std::clamp<std::uint64_t>(scaled, 1, bh))};
    }
    const std::uint64_t scaled = (w * bh + h / 2) / h;
    return {static_cast<int>(std::clamp<std::uint64_t>(scaled, 1, bw)), boxHeight};
}

ArgbImage ScaleToFit(const TBitmap& bitmap, int boxWidth, int boxHeight,
                     const std::stop_token& stop) {
    const ImageSize size = FitInside(bitmap.Width(), bitmap.Height(), boxWidth, boxHeight);
    ArgbImage image;
    if (size.width == 0) {
        return image;
    }
    image.width = size.width;
    image.height = size.height;
    image.pixels.reserve(static_cast<std::size_t>(size.width) *
                         static_cast<std::size_t>(size.height));
    const auto columns = SamplePositions(bitmap.Width(), size.width);
    const auto rows = SamplePositions(bitmap.Height(), size.height);
    for (const std::vector<int>& sampleRows : rows) {
        ThrowIfStopped(stop);
        for (const std::vector<int>& sampleColumns : columns) {
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            for (const int y : sampleRows) {
                for (const int x : sampleColumns) {
                    const TColor c = bitmap.GetPixel(x, y);
                    red += GetRValue(c);
                    green += GetGValue(c);
                    blue += GetBValue(c);
                }
            }
            const auto n = static_cast<std::uint32_t>(sampleRows.size() * sampleColumns.size());
            image.pixels.push_back(0xFF000000u | ((red + n / 2) / n) << 16 |
                                   ((green + n / 2) / n) << 8 | (blue + n / 2) / n);
        }
    }
    return image;
}

}  // namespace vcl
