// The names the options' values are written and read by.
#pragma once

#include "render/NameTable.h"
#include "render/RenderOptions.h"

namespace render {

// Each enumerator needs an entry: Name falls back to the first one, so a missing placement would
// be written as "fit".
inline constexpr NameTable kPlacementNames{std::to_array<Named<Placement>>({
    {Placement::Fit, "fit"},
    {Placement::Fill, "fill"},
    {Placement::Stretch, "stretch"},
})};

// Names are matched exactly, so "Area" is not found.
inline constexpr NameTable kResamplingNames{std::to_array<Named<Resampling>>({
    {Resampling::Nearest, "nearest"},
    {Resampling::Area, "area"},
})};

// List and Names keep this order. A second spelling of a dither must come after its main one,
// because Name takes the first match.
inline constexpr NameTable kDitherNames{std::to_array<Named<Dither>>({
    {Dither::None, "none"},
    {Dither::FloydSteinberg, "floyd-steinberg"},
    {Dither::Atkinson, "atkinson"},
    {Dither::Bayer, "bayer"},
    {Dither::JarvisJudiceNinke, "jarvis-judice-ninke"},
    {Dither::Stucki, "stucki"},
    {Dither::Burkes, "burkes"},
    {Dither::Sierra, "sierra"},
    {Dither::SierraTwoRow, "sierra-two-row"},
    {Dither::SierraLite, "sierra-lite"},
    {Dither::BlueNoise, "blue-noise"},
})};

}  // namespace render
