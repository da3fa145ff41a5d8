// The matrices of the ordered dithers, tiled over the target: Bayer's of
// 2 x 2, 4 x 4 and 8 x 8 cells, and the 64 x 64 blue-noise mask. Each cell
// holds its rank, 0..Cells() - 1, each once; a grey lights the cells whose
// rank its level reaches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "render/RenderOptions.h"

namespace render {

class OrderedMatrix {
  public:
    // The matrix a dither uses (Bayer at its size, or blue noise); nothing
    // for the others.
    static const OrderedMatrix* Of(Dither dither, int bayerSize);

    int Size() const { return size_; }
    int Cells() const { return size_ * size_; }
    int Rank(int x, int y) const {
        return ranks_[static_cast<std::size_t>(y % size_) * static_cast<std::size_t>(size_) +
                      static_cast<std::size_t>(x % size_)];
    }

    // Bayer's recursive index matrix, for a size of 2, 4 or 8: each
    // doubling puts 4M, 4M + 2, 4M + 3 and 4M + 1 in its quarters.
    static OrderedMatrix Bayer(int size);

  private:
    OrderedMatrix(int size, std::vector<std::uint16_t> ranks)
        : size_(size), ranks_(std::move(ranks)) {}

    int size_;
    std::vector<std::uint16_t> ranks_;
};

// The sizes --bayer-size takes.
inline constexpr int kBayerSizes[] = {2, 4, 8};

inline bool IsBayerSize(int size) {
    return std::find(std::begin(kBayerSizes), std::end(kBayerSizes), size) != std::end(kBayerSizes);
}

}  // namespace render
