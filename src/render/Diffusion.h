// The error-diffusion kernels: how much of a pixel's error each neighbour
// not yet visited takes. Weights are over the kernel's divisor; a kernel
// whose weights add up to less (Atkinson's six eighths) loses the rest on
// purpose.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "render/RenderOptions.h"

namespace render {

struct Spread {
    int dx;  // columns to the right, as the row runs
    int dy;  // rows below
    int weight;
};

struct DiffusionKernel {
    std::span<const Spread> spread;
    int divisor;
};

// The kernel of an error-diffusion dither; nothing for the others.
const DiffusionKernel* DiffusionKernelOf(Dither dither);

inline bool IsDiffusion(Dither dither) {
    return DiffusionKernelOf(dither) != nullptr;
}

// The rows below the current one that any kernel reaches.
inline constexpr int kMaxDiffusionRows = 2;

// Serpentine rows of odd number run leftwards and spread mirrored.
inline bool RunsLeftwards(bool serpentine, int y) {
    return serpentine && y % 2 == 1;
}

// The error spread to the rows not yet quantised, scaled by the kernel's
// divisor, E a pixel's (an int, or an array of one per channel): the
// current row and those below it that any kernel reaches, row y in slot
// y % kRows.
template <typename E>
class ErrorRows {
  public:
    static constexpr std::size_t kRows = kMaxDiffusionRows + 1;
    using Rows = std::array<E*, kRows>;

    ErrorRows(int width, int height)
        : width_(width),
          height_(height),
          rows_(kRows, std::vector<E>(static_cast<std::size_t>(width), E{})) {}

    // Rows y, y + 1, ..., y + kMaxDiffusionRows.
    Rows From(int y) {
        Rows rows;
        for (std::size_t k = 0; k < kRows; ++k) {
            rows[k] = rows_[(static_cast<std::size_t>(y) + k) % kRows].data();
        }
        return rows;
    }

    // Whether column x of row y, where a spread lands, is in the picture.
    bool Holds(int x, int y) const { return x >= 0 && x < width_ && y < height_; }

    // Row y is quantised: its slot is cleared for row y + kRows.
    void Finish(int y) {
        std::vector<E>& row = rows_[static_cast<std::size_t>(y) % kRows];
        std::fill(row.begin(), row.end(), E{});
    }

  private:
    int width_;
    int height_;
    std::vector<std::vector<E>> rows_;
};

}  // namespace render
