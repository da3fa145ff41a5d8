#include "VoidAndCluster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <stdexcept>

namespace tools {

namespace {

// A binary pattern on the torus with, for every cell, the Gaussian-weighted
// count of the set cells around it (its "energy"): high in a cluster, low
// in a void.
class Pattern {
  public:
    Pattern(int size, double sigma)
        : size_(size),
          cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)),
          set_(cells_, 0),
          energy_(cells_, 0.0),
          kernel_(cells_) {
        for (int dy = 0; dy < size; ++dy) {
            for (int dx = 0; dx < size; ++dx) {
                // Distances wrap around: the mask is tiled.
                const int wx = std::min(dx, size - dx);
                const int wy = std::min(dy, size - dy);
                kernel_[Index(dx, dy)] = std::exp(-(wx * wx + wy * wy) / (2.0 * sigma * sigma));
            }
        }
    }

    std::size_t Cells() const { return cells_; }
    bool IsSet(std::size_t cell) const { return set_[cell] != 0; }

    void Set(std::size_t cell, bool on) {
        if (IsSet(cell) == on) {
            return;
        }
        set_[cell] = on ? 1 : 0;
        const double sign = on ? 1.0 : -1.0;
        const int cx = static_cast<int>(cell % static_cast<std::size_t>(size_));
        const int cy = static_cast<int>(cell / static_cast<std::size_t>(size_));
        for (int y = 0; y < size_; ++y) {
            const int dy = (y - cy + size_) % size_;
            for (int x = 0; x < size_; ++x) {
                const int dx = (x - cx + size_) % size_;
                energy_[Index(x, y)] += sign * kernel_[Index(dx, dy)];
            }
        }
    }

    // The set cell of the highest energy; ties go to the first.
    std::size_t TightestCluster() const { return Extreme(true); }
    // The clear cell of the lowest energy; ties go to the first.
    std::size_t LargestVoid() const { return Extreme(false); }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }

    std::size_t Extreme(bool ofSet) const {
        std::size_t best = cells_;
        for (std::size_t cell = 0; cell < cells_; ++cell) {
            if (IsSet(cell) != ofSet) {
                continue;
            }
            if (best == cells_ ||
                (ofSet ? energy_[cell] > energy_[best] : energy_[cell] < energy_[best])) {
                best = cell;
            }
        }
        return best;
    }

    int size_;
    std::size_t cells_;
    std::vector<std::uint8_t> set_;
    std::vector<double> energy_;
    std::vector<double> kernel_;  // the Gaussian by offset (dx, dy), wrapped
};

// A small generator of our own, so the start is the same on every system.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

  private:
    std::uint32_t state_;
};

}  // namespace

std::vector<int> VoidAndCluster(const VoidAndClusterParameters& parameters) {
    if (parameters.size < 2 || parameters.size > 256 || parameters.sigma <= 0 ||
        parameters.initialShare <= 0 || parameters.initialShare >= 0.5) {
        throw std::invalid_argument("unusable void-and-cluster parameters");
    }
    Pattern pattern(parameters.size, parameters.sigma);
    const std::size_t cells = pattern.Cells();

    // The start: a share of the cells set at random.
    const auto initial =
        static_cast<std::size_t>(parameters.initialShare * static_cast<double>(cells));
    Random random(parameters.seed);
    for (std::size_t placed = 0; placed < initial;) {
        const std::size_t cell = random.Next() % cells;
        if (!pattern.IsSet(cell)) {
            pattern.Set(cell, true);
            ++placed;
        }
    }
    // Evened out: the tightest cluster's cell moves to the largest void
    // until the cell taken out is the void it would go to.
    for (;;) {
        const std::size_t cluster = pattern.TightestCluster();
        pattern.Set(cluster, false);
        const std::size_t gap = pattern.LargestVoid();
        if (gap == cluster) {
            pattern.Set(cluster, true);
            break;
        }
        pattern.Set(gap, true);
    }

    std::vector<int> ranks(cells, -1);
    // Below the start: taken out tightest cluster first, so the last to go
    // gets rank 0.
    Pattern fewer = pattern;
    for (int rank = static_cast<int>(initial) - 1; rank >= 0; --rank) {
        const std::size_t cluster = fewer.TightestCluster();
        fewer.Set(cluster, false);
        ranks[cluster] = rank;
    }
    // Above it: each largest void filled in turn. (Past half full Ulichney
    // turns to the tightest cluster of the clear cells, which is the same
    // cell: a clear cell's energy of clear cells is a constant less its
    // energy of set cells.)
    for (auto rank = static_cast<int>(initial); rank < static_cast<int>(cells); ++rank) {
        const std::size_t gap = pattern.LargestVoid();
        pattern.Set(gap, true);
        ranks[gap] = rank;
    }
    return ranks;
}

std::string MaskSource(const std::vector<int>& ranks, const VoidAndClusterParameters& p) {
    const std::string size = std::to_string(p.size);
    std::string out;
    out += "// Written by tools/blue_noise/make_blue_noise: a " + size + " x " + size +
           " blue-noise mask made\n";
    out += "// by void and cluster (tools/blue_noise/VoidAndCluster.cpp), Gaussian sigma ";
    char sigma[32];
    std::snprintf(sigma, sizeof sigma, "%g", p.sigma);
    out += sigma;
    out += ",\n// seed " + std::to_string(p.seed) + ". Do not edit: run the tool again.\n";
    out += "#include \"render/BlueNoiseMask.h\"\n\nnamespace render {\n\n";
    out += "// clang-format off\n";
    out += "const std::array<std::uint16_t, kBlueNoiseCells> kBlueNoiseRanks = {\n";
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (i % 16 == 0) {
            out += "   ";
        }
        out += " " + std::to_string(ranks[i]) + ",";
        if (i % 16 == 15 || i + 1 == ranks.size()) {
            out += "\n";
        }
    }
    out += "};\n// clang-format on\n\n}  // namespace render\n";
    return out;
}

}  // namespace tools
