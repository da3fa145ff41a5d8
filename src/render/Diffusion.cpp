/*
 * Holds the error-diffusion kernels as constant tables and finds the one for a dither. Each table
 * lists the neighbours that take a share of the error, and kKernels pairs it with the divisor of
 * those shares. The lookup uses fixed positions in kKernels, so its order and the switch must
 * change together.
 */
#include "render/Diffusion.h"

#include <array>

namespace render {

namespace {

// Each as its authors published it, row by row from the current pixel.
constexpr std::array<Spread, 4> kFloydSteinberg = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
// In the current row a kernel may name only columns to the right (dx above 0), as those to the
// left are already quantised. For rows that run leftwards the caller mirrors dx.
constexpr std::array<Spread, 6> kAtkinson = {
    {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}};
// Reaches two rows down, the most that kMaxDiffusionRows allows; a dy of 3 would have no slot in
// ErrorRows. Of an error of 96, the pixel to the right takes 96 * 7 / 48 = 14.
constexpr std::array<Spread, 12> kJarvisJudiceNinke = {{{1, 0, 7},
                                                        {2, 0, 5},
                                                        {-2, 1, 3},
                                                        {-1, 1, 5},
                                                        {0, 1, 7},
                                                        {1, 1, 5},
                                                        {2, 1, 3},
                                                        {-2, 2, 1},
                                                        {-1, 2, 3},
                                                        {0, 2, 5},
                                                        {1, 2, 3},
                                                        {2, 2, 1}}};
constexpr std::array<Spread, 12> kStucki = {{{1, 0, 8},
                                             {2, 0, 4},
                                             {-2, 1, 2},
                                             {-1, 1, 4},
                                             {0, 1, 8},
                                             {1, 1, 4},
                                             {2, 1, 2},
                                             {-2, 2, 1},
                                             {-1, 2, 2},
                                             {0, 2, 4},
                                             {1, 2, 2},
                                             {2, 2, 1}}};
// The first two rows of Stucki's weights. Without the third row, which adds up to 10, the divisor
// drops from 42 to 32.
constexpr std::array<Spread, 7> kBurkes = {
    {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}};
constexpr std::array<Spread, 10> kSierra = {{{1, 0, 5},
                                             {2, 0, 3},
                                             {-2, 1, 2},
                                             {-1, 1, 4},
                                             {0, 1, 5},
                                             {1, 1, 4},
                                             {2, 1, 2},
                                             {-1, 2, 2},
                                             {0, 2, 3},
                                             {1, 2, 2}}};
constexpr std::array<Spread, 7> kSierraTwoRow = {
    {{1, 0, 4}, {2, 0, 3}, {-2, 1, 1}, {-1, 1, 2}, {0, 1, 3}, {1, 1, 2}, {2, 1, 1}}};
// An error of 8 sends 4 to the right, 2 below to the left and 2 straight below.
constexpr std::array<Spread, 3> kSierraLite = {{{1, 0, 2}, {-1, 1, 1}, {0, 1, 1}}};

// Apart from Atkinson's, each divisor is the sum of its kernel's weights, so the whole error is
// passed on; a changed weight needs its divisor changed too. The spans only point at the arrays
// above, which live as long as the program.
const DiffusionKernel kKernels[] = {
    {kFloydSteinberg, 16}, {kAtkinson, 8}, {kJarvisJudiceNinke, 48}, {kStucki, 42},
    {kBurkes, 32},         {kSierra, 32},  {kSierraTwoRow, 16},      {kSierraLite, 4},
};

}  // namespace

// The pointer is to a shared static entry, which the caller must not free.
const DiffusionKernel* DiffusionKernelOf(Dither dither) {
    switch (dither) {
        case Dither::FloydSteinberg:
            return &kKernels[0];
        case Dither::Atkinson:
            return &kKernels[1];
        case Dither::JarvisJudiceNinke:
            return &kKernels[2];
        case Dither::Stucki:
            return &kKernels[3];
        case Dither::Burkes:
            return &kKernels[4];
        case Dither::Sierra:
            return &kKernels[5];
        case Dither::SierraTwoRow:
            return &kKernels[6];
        case Dither::SierraLite:
            return &kKernels[7];
        // Named one by one without a default, so a compiler that warns of unhandled enumerators
        // points here when a dither is added.
        case Dither::None:
        case Dither::Bayer:
        case Dither::BlueNoise:
            break;
    }
    // This null is what makes IsDiffusion answer false.
    return nullptr;
}

}  // namespace render
