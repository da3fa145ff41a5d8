// Blue-noise threshold masks by Ulichney's void-and-cluster method ("The
// void-and-cluster method for dither array generation", 1993): each cell of
// a square, tiled mask gets a rank 0..size*size-1 so that the cells of any
// lower ranks are spread as evenly as they can be, with no low-frequency
// clumps. src/render/BlueNoiseMask.cpp holds the mask vux dithers with,
// written by make_blue_noise from this code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct VoidAndClusterParameters {
    int size = 64;              // the mask is size x size cells
    double sigma = 1.5;         // of the Gaussian that measures clusters and voids, in cells
    double initialShare = 0.1;  // of the cells set at random before the pattern is evened
    std::uint32_t seed = 1;     // of the random start, so the mask is always the same
};

// The rank of each cell, row by row from the top.
std::vector<int> VoidAndCluster(const VoidAndClusterParameters& parameters);

// The ranks as the C++ source of src/render/BlueNoiseMask.cpp.
std::string MaskSource(const std::vector<int>& ranks, const VoidAndClusterParameters& parameters);

}  // namespace tools
