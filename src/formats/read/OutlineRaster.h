// Outlines to one-bit glyphs: a pixel is black when its centre lies inside
// the outline by the nonzero winding rule, with no anti-aliasing and no
// hinting. Everything is integer arithmetic, exact to the last bit, so that
// Linux, Windows and the web page draw the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/Font.h"

namespace formats {

// A TrueType outline in font units, y up: contours of points, each on the
// curve or a quadratic Bézier's control point between its neighbours.
struct OutlinePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool onCurve = true;
};
struct Outline {
    std::vector<OutlinePoint> points;
    std::vector<std::uint32_t> contourEnds;  // the last point of each contour
};

// The outline drawn at pixelSize pixels to the em of unitsPerEm font units,
// the origin on the pen; advance is in font units too. The bitmap is cut to
// font_limits::kMaxGlyphSide pixels each way, within as far from the pen.
Glyph RasterizeOutline(const Outline& outline, int advance, int unitsPerEm, int pixelSize);

}  // namespace formats
