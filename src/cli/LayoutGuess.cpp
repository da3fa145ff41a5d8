#include "cli/LayoutGuess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <tuple>

namespace cli {

namespace {

// Sizes displays of one bit are made in: OLED and LCD modules, then
// e-paper panels, each also standing upright where that is usual.
constexpr render::PictureSize kCommonSizes[] = {
    {128, 64},  {128, 32},  {96, 48},   {84, 48},   {64, 48},   {72, 40},   {64, 32},   {96, 16},
    {128, 128}, {96, 96},   {132, 64},  {102, 64},  {192, 64},  {240, 64},  {256, 64},  {240, 128},
    {200, 200}, {152, 152}, {122, 250}, {250, 122}, {104, 212}, {212, 104}, {128, 296}, {296, 128},
    {176, 264}, {264, 176}, {400, 300}, {300, 400}, {640, 384}, {800, 480},
};

constexpr int kMinSide = 8;
// Costs this close to the cheapest, as a share of it and in bits a pixel,
// count as alike.
constexpr double kCloseShare = 0.02;
constexpr double kCloseBits = 0.002;
constexpr int kMaxAspect = 8;

std::ptrdiff_t CommonRank(render::PictureSize size) {
    const auto found = std::find(std::begin(kCommonSizes), std::end(kCommonSizes), size);
    return found == std::end(kCommonSizes) ? -1 : found - std::begin(kCommonSizes);
}

bool Plausible(render::PictureSize size) {
    const int longer = std::max(size.width, size.height);
    const int shorter = std::min(size.width, size.height);
    return shorter >= kMinSide && longer <= kMaxSide && longer <= kMaxAspect * shorter;
}

std::size_t ByteCount(render::PictureSize size, Packing packing) {
    return Layout{.width = size.width, .height = size.height, .packing = packing}.ByteCount();
}

// Black pixels on the picture's edge, and of all its pixels, as shares.
struct Ink {
    double edge;
    double all;
};

Ink InkOf(const render::MonoImage& picture) {
    std::size_t edge = 0;
    std::size_t edgeBlack = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (y == 0 || y == picture.height - 1 || x == 0 || x == picture.width - 1) {
                ++edge;
                edgeBlack += picture.Black(x, y) ? 1 : 0;
            }
        }
    }
    const auto black = static_cast<double>(
        std::count(picture.black.begin(), picture.black.end(), std::uint8_t{1}));
    return {edge == 0 ? 0.0 : static_cast<double>(edgeBlack) / static_cast<double>(edge),
            picture.black.empty() ? 0.0 : black / static_cast<double>(picture.black.size())};
}

// Paper is white: a picture whose edge is mostly black (or, with an edge
// as black as it is white, whose pixels are) is more likely stored with
// white as the set bit.
SetBit LikelySetBit(const render::MonoImage& asBlack) {
    const Ink ink = InkOf(asBlack);
    if (ink.edge != 0.5) {
        return ink.edge > 0.5 ? SetBit::White : SetBit::Black;
    }
    return ink.all > 0.5 ? SetBit::White : SetBit::Black;
}

// The picture the bytes hold in a layout of whole bytes: rows of width / 8
// bytes, or pages of height / 8 rows. Faster than Unpack, which also turns
// and mirrors, for the many candidates a guess reads.
render::MonoImage Decoded(const std::vector<std::uint8_t>& bytes, int width, int height,
                          Packing packing) {
    render::MonoImage picture(width, height);
    const auto w = static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint8_t* row = picture.black.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            switch (packing) {
                case Packing::RowsMsb:
                    row[x] = (bytes[y * (w / 8) + x / 8] >> (7 - x % 8)) & 1u;
                    break;
                case Packing::RowsLsb:
                    row[x] = (bytes[y * (w / 8) + x / 8] >> (x % 8)) & 1u;
                    break;
                case Packing::PagesLsb:
                    row[x] = (bytes[y / 8 * w + x] >> (y % 8)) & 1u;
                    break;
                case Packing::PagesMsb:
                    row[x] = (bytes[y / 8 * w + x] >> (7 - y % 8)) & 1u;
                    break;
            }
        }
    }
    return picture;
}

}  // namespace

double BitsPerPixel(const render::MonoImage& picture) {
    // The neighbours, as offsets (dx, dy): two to the left, three of the
    // row above and of the row above that, and the pixel straight up in
    // the two rows above those. Reaching four rows up lets a picture's
    // true width see what a width twice as large sees two rows up (where
    // a dither pattern repeats), and more.
    constexpr int kNeighbours[][2] = {{-1, 0},  {-2, 0}, {-1, -1}, {0, -1}, {1, -1},
                                      {-1, -2}, {0, -2}, {1, -2},  {0, -3}, {0, -4}};
    constexpr int kReach = 4;  // pixels beyond the picture on each side, white
    constexpr std::size_t kContexts = std::size_t{1} << std::size(kNeighbours);
    const int width = picture.width;
    const int rows = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(picture.height),
                              (kModelledPixels + static_cast<std::size_t>(width) - 1) /
                                  std::max<std::size_t>(static_cast<std::size_t>(width), 1)));
    if (width == 0 || rows == 0) {
        return 0.0;
    }
    // The picture with a white border, so neighbours need no bounds.
    const int stride = width + 2 * kReach;
    std::vector<std::uint8_t> padded(
        static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows + kReach), 0);
    for (int y = 0; y < rows; ++y) {
        std::copy_n(picture.black.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    padded.begin() + static_cast<std::ptrdiff_t>(y + kReach) * stride + kReach);
    }
    std::ptrdiff_t offsets[std::size(kNeighbours)];
    for (std::size_t i = 0; i < std::size(kNeighbours); ++i) {
        offsets[i] = static_cast<std::ptrdiff_t>(kNeighbours[i][1]) * stride + kNeighbours[i][0];
    }
    // How often each context was followed by white and by black.
    std::vector<std::array<std::uint32_t, 2>> seen(kContexts, {0, 0});
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row =
            padded.data() + static_cast<std::ptrdiff_t>(y + kReach) * stride + kReach;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* at = row + x;
            std::size_t context = 0;
            for (const std::ptrdiff_t offset : offsets) {
                context = context << 1 | at[offset];
            }
            ++seen[context][*at];
        }
    }
    // An adaptive estimate that counts what each context was followed by
    // and gives the next pixel (count + 1/2) / (all + 1) (Krichevsky and
    // Trofimov's) costs, for the whole picture, what only the final counts
    // decide: log2 of all! / ((white - 1/2)! (black - 1/2)!) times pi, for
    // each context, in the gamma function's terms.
    double nats = 0;
    for (const auto& counts : seen) {
        if (counts[0] + counts[1] != 0) {
            nats += std::lgamma(counts[0] + counts[1] + 1.0) + std::log(std::acos(-1.0)) -
                    std::lgamma(counts[0] + 0.5) - std::lgamma(counts[1] + 0.5);
        }
    }
    return nats / std::log(2.0) / (static_cast<double>(rows) * width);
}

std::vector<render::PictureSize> SizesFor(std::size_t length) {
    std::vector<render::PictureSize> sizes;
    auto add = [&](render::PictureSize size) {
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) {
            sizes.push_back(size);
        }
    };
    for (const render::PictureSize size : kCommonSizes) {
        if (ByteCount(size, Packing::PagesLsb) == length ||
            ByteCount(size, Packing::RowsMsb) == length) {
            add(size);
        }
    }
    std::vector<render::PictureSize> others;
    const std::size_t longest = static_cast<std::size_t>(kMaxSide);
    for (std::size_t part = 1; part <= length && part <= longest; ++part) {
        if (length % part != 0 || length / part > longest) {
            continue;
        }
        const auto quotient = static_cast<int>(length / part);
        const auto divisor = static_cast<int>(part);
        // Pages: `part` columns of length / part pages of 8 rows.
        if (8 * quotient <= kMaxSide) {
            others.push_back({divisor, 8 * quotient});
        }
        // Rows: length / part rows of `part` bytes.
        if (8 * divisor <= kMaxSide) {
            others.push_back({8 * divisor, quotient});
        }
    }
    // The squarest first, and of two sizes alike the wider.
    std::sort(others.begin(), others.end(), [](render::PictureSize a, render::PictureSize b) {
        const auto aspect = [](render::PictureSize s) {
            return static_cast<double>(std::max(s.width, s.height)) /
                   static_cast<double>(std::min(s.width, s.height));
        };
        return std::make_tuple(aspect(a), -a.width) < std::make_tuple(aspect(b), -b.width);
    });
    for (const render::PictureSize size : others) {
        if (Plausible(size)) {
            add(size);
        }
    }
    return sizes;
}

std::vector<LayoutCandidate> RankLayouts(const std::vector<std::uint8_t>& bytes,
                                         const GuessLimits& limits) {
    std::vector<render::PictureSize> sizes;
    if (limits.size) {
        sizes.push_back(*limits.size);
    } else {
        sizes = SizesFor(bytes.size());
    }
    struct Ranked {
        LayoutCandidate candidate;
        std::size_t order;
    };
    std::vector<Ranked> ranked;
    for (const render::PictureSize size : sizes) {
        for (const std::string_view name : kPackings.Names()) {
            const Packing packing = *kPackings.Find(name);
            if ((limits.packing && packing != *limits.packing) ||
                ByteCount(size, packing) != bytes.size()) {
                continue;
            }
            Layout layout{.width = size.width, .height = size.height, .packing = packing};
            // Scored with its padding bits, so that every candidate is
            // judged on all the bits: a size that leaves them out would
            // otherwise be spared their cost.
            Layout padded = layout;
            if (packing == Packing::RowsMsb || packing == Packing::RowsLsb) {
                padded.width = (size.width + 7) / 8 * 8;
            } else {
                padded.height = (size.height + 7) / 8 * 8;
            }
            const render::MonoImage picture = Decoded(bytes, padded.width, padded.height, packing);
            layout.setBit = LikelySetBit(picture);
            ranked.push_back(
                {{layout, BitsPerPixel(picture), CommonRank(size) >= 0}, ranked.size()});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::make_tuple(a.candidate.bitsPerPixel, a.order) <
               std::make_tuple(b.candidate.bitsPerPixel, b.order);
    });
    // Candidates about as cheap as the cheapest are as likely as it: among
    // them the sizes displays are made in come first. (A band across the
    // top reads the same at 128 x 64 and at 256 x 32.)
    if (!ranked.empty()) {
        const double close = ranked.front().candidate.bitsPerPixel * (1 + kCloseShare) + kCloseBits;
        const auto end = std::find_if(ranked.begin(), ranked.end(), [&](const Ranked& r) {
            return r.candidate.bitsPerPixel > close;
        });
        std::stable_sort(ranked.begin(), end, [](const Ranked& a, const Ranked& b) {
            return a.candidate.common && !b.candidate.common;
        });
    }
    std::vector<LayoutCandidate> candidates;
    for (const Ranked& r : ranked) {
        candidates.push_back(r.candidate);
    }
    return candidates;
}

}  // namespace cli
