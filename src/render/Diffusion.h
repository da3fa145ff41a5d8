// The error-diffusion kernels: how much of a pixel's error each neighbour
// not yet visited takes. Weights are over the kernel's divisor; a kernel
// whose weights add up to less (Atkinson's six eighths) loses the rest on
// purpose.
#pragma once

#include <span>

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

}  // namespace render
