// The blue-noise threshold mask of --dither blue-noise: the rank of each
// cell of a 64 x 64 tile, rows from the top, each rank 0..4095 once. Made
// by void and cluster (tools/blue_noise), kept here as data so every
// program dithers with the same mask.
#pragma once

#include <array>
#include <cstdint>

namespace render {

inline constexpr int kBlueNoiseSize = 64;
inline constexpr int kBlueNoiseCells = kBlueNoiseSize * kBlueNoiseSize;

extern const std::array<std::uint16_t, kBlueNoiseCells> kBlueNoiseRanks;

}  // namespace render
