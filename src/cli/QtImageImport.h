// Reading PNG, JPEG and GIF pictures through Qt's image readers. The only
// part of vux that uses Qt; it needs no display and no application object.
#pragma once

#include <string>
#include <vector>

#include "cli/RgbImage.h"

namespace cli {

// The frames of the picture (one, or one per frame of an animated GIF) as
// unpremultiplied 0xAARRGGBB pixels. format is "png", "jpeg" or "gif"; the
// content must be of that format. Raises vcl::EFOpenError "Cannot open file
// %s" when the file cannot be read and vcl::EInvalidGraphic "<KIND> image is
// not valid" when the reader refuses its content.
std::vector<RgbImage> ReadFramesWithQt(const std::string& path, const std::string& format);

}  // namespace cli
