// Which layout is this dump? Raw bytes of unknown shape are read in every
// size their length allows and in every packing, and ranked by how
// coherent the picture they make is: how well each pixel is foretold by the
// pixels above and to the left of it, measured as the bits an adaptive
// model of those neighbours (as fax and JBIG coders use) needs for it.
// Drawings, text and dithered photographs are far more predictable than the
// scramble a wrong width or bit order makes of them; and unlike a count of
// alike neighbours, the model learns that a dithered area alternates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/Layouts.h"
#include "render/RenderOptions.h"

namespace cli {

// vux names the formats' layouts, inputs and exports as its own.
using namespace formats;

// What is known of the dump beforehand.
struct GuessLimits {
    std::optional<render::PictureSize> size;  // only this size
    std::optional<Packing> packing;           // only this packing
};

struct LayoutCandidate {
    Layout layout;        // its size, packing and bit sense
    double bitsPerPixel;  // what the picture costs the model: 0 (foretold) to about 1
    bool common;          // a size displays are made in
};

// The sizes length bytes can hold in some packing, common display sizes
// first, then the others from the squarest: for pages, widths that divide
// the length with whole pages of 8 rows; for rows, heights that divide it
// with rows of whole bytes; and the common sizes that fit exactly in any
// other way. Sides run from 8 to kMaxSide and are at most 8 times each other
// unless the size is a common one.
std::vector<render::PictureSize> SizesFor(std::size_t length);

// Every size the length allows with each packing that gives exactly that
// length, best first: the fewest bits a pixel, then common sizes first,
// then in the order of SizesFor and kPackings. Each has the bit sense that
// makes its edges (or, when they are even, most of its pixels) white: the
// model cannot tell a picture from its negative. Empty when no size fits.
std::vector<LayoutCandidate> RankLayouts(const std::vector<std::uint8_t>& bytes,
                                         const GuessLimits& limits = {});

// The bits a pixel the picture costs an adaptive model that foretells each
// pixel from ten neighbours above and to its left (those outside the
// picture white); only the first rows up to kModelledPixels count.
double BitsPerPixel(const render::MonoImage& picture);
inline constexpr std::size_t kModelledPixels = std::size_t{1} << 18;

}  // namespace cli
