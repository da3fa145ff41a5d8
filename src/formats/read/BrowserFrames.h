// The page decodes PNG, JPEG, GIF and WebP with the browser's own decoders
// and hands their frames in here before vux's pipeline reads the file; vux's
// decoder entry points (formats/read/PictureImport.h) then give those frames.
#pragma once

#include <vector>

#include "formats/read/PictureImport.h"
#include "render/RgbImage.h"

namespace formats {

// The frames of the picture the page has open, unpremultiplied 0xAARRGGBB;
// none when the browser could not decode it. durations has one entry a
// frame for an animation the browser timed, and is empty otherwise. Gives
// back the frames they replace, so that a picture that cannot be opened can
// hand the open one's back without a copy.
std::vector<render::RgbImage> SetBrowserFrames(std::vector<render::RgbImage> frames,
                                               std::vector<FrameDuration> durations = {});
const std::vector<render::RgbImage>& BrowserFrames();

}  // namespace formats
