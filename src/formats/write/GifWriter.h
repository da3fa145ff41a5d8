// GIF written by vux: one bit, lossless, every frame whole. A global table
// of two colours (index 0 white, 1 black); an animation loops for ever
// (the NETSCAPE2.0 extension) and gives each frame its delay, in hundredths
// of a second, rounded from its duration in milliseconds. One picture
// without a duration is a still GIF.
#pragma once

#include <cstdint>
#include <vector>

#include "render/MonoImage.h"

namespace formats {

// How long a frame of an animation is shown when it has no duration of its
// own, in milliseconds.
inline constexpr int kGifUntimedFrame = 100;

// The pictures, all of one size, as one GIF; durations has one entry a
// picture (milliseconds) or none (then an animation's frames are shown for
// kGifUntimedFrame each).
std::vector<std::uint8_t> WriteGif(const std::vector<render::MonoImage>& pictures,
                                   const std::vector<int>& durations);

// The delay GIF stores for a duration: hundredths of a second, rounded, at
// most 65,535.
int GifDelay(int milliseconds);

}  // namespace formats
