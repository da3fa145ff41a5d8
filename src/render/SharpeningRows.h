// The toned rows that sharpening holds back: a row is sharpened once the
// row below it is known, so three rows are kept, row y in rows_[y % 3]. The
// top row stands for the row above it, the last row for the row below it,
// and the edge columns for the columns beyond them. A pixel is an int (one
// channel) or an array of them (a channel each), each channel sharpened on
// its own (Sharpened below).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace render {

// The unsharp mask of --sharpen N on the toned level v whose 3 x 3
// neighbourhood, weighted 1 2 1 / 2 4 2 / 1 2 1, sums to blur16 (16 times
// their blurred level): v + (N / 50) (v - blur), rounded half away from
// zero, clamped to 0..255. N = 100 doubles every local difference.
inline int Sharpened(int v, int blur16, int amount) {
    constexpr int kScale = 16 * 50;
    constexpr int kMaxLevel = 255;
    const int n = amount * (16 * v - blur16);
    const int rounded = n >= 0 ? (n + kScale / 2) / kScale : -((-n + kScale / 2) / kScale);
    return std::clamp(v + rounded, 0, kMaxLevel);
}

// A pixel's channels, as sharpening reads and writes them.
template <typename Pixel>
struct PixelChannels {
    static constexpr std::size_t kCount = std::tuple_size_v<Pixel>;
    static int& Of(Pixel& pixel, std::size_t c) { return pixel[c]; }
    static int Of(const Pixel& pixel, std::size_t c) { return pixel[c]; }
};

template <>
struct PixelChannels<int> {
    static constexpr std::size_t kCount = 1;
    static int& Of(int& pixel, std::size_t) { return pixel; }
    static int Of(const int& pixel, std::size_t) { return pixel; }
};

template <typename Pixel>
class SharpeningRows {
  public:
    // Rows of width pixels, sharpened by amount (--sharpen N); each
    // sharpened level l is handed on as units[l], in the units quantising
    // works in.
    SharpeningRows(std::size_t width, int amount, const std::array<int, 256>& units)
        : amount_(amount), units_(units), sharpened_(width) {
        for (std::vector<Pixel>& row : rows_) {
            row.resize(width);
        }
    }

    // The slot to tone the next row into before Added.
    std::vector<Pixel>& Next() { return rows_[static_cast<std::size_t>(added_ % 3)]; }

    // The row in Next() is complete; the row above it has its neighbours
    // now and goes to ready(const std::vector<Pixel>&), sharpened, in units.
    template <typename Ready>
    void Added(Ready&& ready) {
        ++added_;
        if (added_ >= 2) {
            const int y = added_ - 2;
            ready(Sharpen(std::max(y - 1, 0) % 3, y % 3, (y + 1) % 3));
        }
    }

    // Every row has been added: the last one goes to ready, sharpened.
    template <typename Ready>
    void Finish(Ready&& ready) {
        if (added_ >= 1) {
            const int y = added_ - 1;
            ready(Sharpen(std::max(y - 1, 0) % 3, y % 3, y % 3));
        }
    }

  private:
    using Channels = PixelChannels<Pixel>;

    const std::vector<Pixel>& Sharpen(int above, int row, int below) {
        const std::vector<Pixel>& a = rows_[static_cast<std::size_t>(above)];
        const std::vector<Pixel>& r = rows_[static_cast<std::size_t>(row)];
        const std::vector<Pixel>& b = rows_[static_cast<std::size_t>(below)];
        const std::size_t width = r.size();
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t left = x > 0 ? x - 1 : x;
            const std::size_t right = x + 1 < width ? x + 1 : x;
            for (std::size_t c = 0; c < Channels::kCount; ++c) {
                const auto column = [&](std::size_t i) {
                    return Channels::Of(a[i], c) + 2 * Channels::Of(r[i], c) +
                           Channels::Of(b[i], c);
                };
                const int level = Sharpened(Channels::Of(r[x], c),
                                            column(left) + 2 * column(x) + column(right), amount_);
                Channels::Of(sharpened_[x], c) = units_[static_cast<std::size_t>(level)];
            }
        }
        return sharpened_;
    }

    int amount_;
    std::array<int, 256> units_;
    int added_ = 0;
    std::array<std::vector<Pixel>, 3> rows_;
    std::vector<Pixel> sharpened_;
};

}  // namespace render
