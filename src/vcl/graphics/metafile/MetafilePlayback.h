// Drawing a metafile with our own playback of its records, for showing it:
// lines from the current position, polylines, polygons and poly-polygons;
// rectangles, rounded rectangles and ellipses; Béziers (as lines close to
// them); an enhanced metafile's paths, filled by the fill mode, outlined or
// both; pens and brushes as they are created, selected and deleted; the map
// mode with the window and viewport origins and extents; bitmaps drawn with
// StretchDIBits, StretchBlt and DIBStretchBlt. Other records (text and clip
// paths among them) are skipped. Enhanced and placeable Windows metafiles
// alike.
#pragma once

#include <memory>
#include <stop_token>

#include "vcl/Graphics.h"

namespace vcl {

// Draws metafile into a new bitmap of width x height pixels, first filled
// with background, with the picture's frame (an enhanced metafile's bounds,
// a placeable metafile's bounding box) stretched over the whole bitmap. The
// bitmap is true-colour and device-dependent. An empty metafile or size
// gives an empty bitmap.
//
// A hostile file cannot make it work long: it plays at most
// limits::kMaxPlaybackRecords records and a budget of work that grows with
// the bitmap's size (limits::kMaxPlaybackWork), and gives what it has drawn
// when either runs out. Raises EOutOfResources "Out of system resources"
// when the bitmap would pass limits::kMaxPixelBytes, and EAbort "Operation
// aborted" once stop is requested.
std::unique_ptr<TBitmap> DrawMetafile(const TMetafile& metafile, int width, int height,
                                      TColor background = clWhite,
                                      const std::stop_token& stop = {});

}  // namespace vcl
