/*
 * Builds the threshold matrices once and hands out pointers to them. Bayer's grow by doubling from
 * a single cell; the blue-noise one is copied from its table of ranks.
 */
#include "render/OrderedMatrix.h"

#include <algorithm>
#include <utility>

#include "render/BlueNoiseMask.h"

namespace render {

OrderedMatrix OrderedMatrix::Bayer(int size) {
    std::vector<std::uint16_t> ranks = {0};
    // Ranks stay unique because each old rank M yields the four from 4M to 4M + 3. The first pass
    // gives the rows 0 2 and 3 1; in the next, rank 2 becomes 8, 10, 11 and 9.
    for (int n = 1; n < size; n *= 2) {
        std::vector<std::uint16_t> doubled(static_cast<std::size_t>(4 * n * n));
        const auto at = [&](int x, int y) -> std::uint16_t& {
            return doubled[static_cast<std::size_t>(y * 2 * n + x)];
        };
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int m = 4 * ranks[static_cast<std::size_t>(y * n + x)];
                at(x, y) = static_cast<std::uint16_t>(m);
                at(x + n, y) = static_cast<std::uint16_t>(m + 2);
                at(x, y + n) = static_cast<std::uint16_t>(m + 3);
                at(x + n, y + n) = static_cast<std::uint16_t>(m + 1);
            }
        }
        ranks = std::move(doubled);
    }
    // A size below 1 leaves the single cell, and storing 1 keeps Rank from dividing by zero.
    return OrderedMatrix(std::max(size, 1), std::move(ranks));
}

const OrderedMatrix* OrderedMatrix::Of(Dither dither, int bayerSize) {
    // Made on the first call and kept until the program ends, so the returned pointers stay valid.
    static const OrderedMatrix bayer[] = {Bayer(2), Bayer(4), Bayer(8)};
    static const OrderedMatrix blueNoise(
        kBlueNoiseSize, std::vector<std::uint16_t>(kBlueNoiseRanks.begin(), kBlueNoiseRanks.end()));
    if (dither == Dither::BlueNoise) {
        return &blueNoise;
    }
    if (dither == Dither::Bayer) {
        for (const OrderedMatrix& matrix : bayer) {
            if (matrix.Size() == bayerSize) {
                return &matrix;
            }
        }
        // Any other size gets the 8 x 8 matrix.
        return &bayer[2];
    }
    return nullptr;
}

}  // namespace render
