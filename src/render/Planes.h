// A colour picture as the two one-bit planes of a three-colour e-paper
// panel (black, white and red or yellow): each target pixel becomes the
// nearest of white, black and the colour in linear light, and error
// diffusion, when asked for, spreads each pixel's error in all three
// channels, so that an area of a colour between them is a mix of the
// three. The black plane holds the black pixels, the colour plane those of
// the colour; a white pixel is in neither.
#pragma once

#include <string_view>

#include "render/MonoImage.h"
#include "render/NameTable.h"
#include "render/PixelRows.h"
#include "render/RenderOptions.h"

namespace render {

enum class PlaneColour { Red, Yellow };

// As --planes names them.
inline constexpr NameTable kPlaneSets{std::to_array<Named<PlaneColour>>({
    {PlaneColour::Red, "black,red"},
    {PlaneColour::Yellow, "black,yellow"},
})};

// The colour plane's name, as output files are named after it.
inline constexpr NameTable kPlaneColourNames{std::to_array<Named<PlaneColour>>({
    {PlaneColour::Red, "red"},
    {PlaneColour::Yellow, "yellow"},
})};

struct Planes {
    MonoImage black;   // set where the pixel is black
    MonoImage colour;  // set where it is the colour
};

// The options' shaping, tone (auto levels and tone curve on each channel),
// sharpening (on each channel) and error diffusion (serpentine or not);
// quantising is always in linear light. The threshold, invert and ordered
// dithers are for one-bit pictures and are left out here.
Planes RenderPlanes(const PixelRows& picture, const RenderOptions& options, PlaneColour colour);

}  // namespace render
