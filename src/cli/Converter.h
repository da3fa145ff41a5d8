// One input to its pictures: the window's pipeline when no option is given,
// the option pipeline otherwise. Kinds the window does not read join either
// pipeline as plain pixels, one frame at a time; raw bytes always take the
// option pipeline, which brings them to the target size.
#pragma once

#include <string>
#include <vector>

#include "cli/Input.h"
#include "render/MonoImage.h"
#include "render/RenderOptions.h"

namespace cli {

struct Conversion {
    std::vector<render::MonoImage> pictures;  // one, or one per frame of an animation
    std::vector<std::string> warnings;        // things the window would have said
};

// Raises vcl::Exception with the text to report when the input cannot be read.
Conversion Convert(const Input& input, const render::RenderOptions& options);

// The size and frame count of a picture vux reads itself.
struct ForeignPicture {
    int width = 0;
    int height = 0;
    std::size_t frames = 0;
};
ForeignPicture MeasureForeignPicture(const Input& input);

}  // namespace cli
