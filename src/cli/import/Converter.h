// One input to its pictures, through the render library: the window's result
// when no option is given, the options' pipeline otherwise. Kinds the window
// does not read join as plain pixels, one frame at a time, and raw bytes as
// the one-bit picture they hold.
#pragma once

#include <string>
#include <vector>

#include "cli/import/Input.h"
#include "render/MonoImage.h"
#include "render/RenderOptions.h"

namespace cli {

struct Conversion {
    std::vector<render::MonoImage> pictures;  // one, or one per frame of an animation
    std::vector<render::MonoImage> masks;     // when asked: the coverage of each picture
    std::vector<std::string> warnings;        // things the window would have said
};

// Raises vcl::Exception with the text to report when the input cannot be
// read. With masks, each picture's coverage (render/Coverage.h) is made
// too: the transparency of the kinds that have it, and otherwise where the
// picture lies on the target.
Conversion Convert(const Input& input, const render::RenderOptions& options, bool masks = false);

// The size and frame count of a picture vux reads itself.
struct ForeignPicture {
    int width = 0;
    int height = 0;
    std::size_t frames = 0;
};
ForeignPicture MeasureForeignPicture(const Input& input);

}  // namespace cli
