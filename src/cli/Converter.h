// One input to its screens: the window's pipeline when no option is given,
// the option pipeline otherwise. Kinds the window does not read join either
// pipeline as plain pixels, one frame at a time.
#pragma once

#include <string>
#include <vector>

#include "cli/Input.h"
#include "cli/RenderOptions.h"
#include "screen/ScreenFile.h"

namespace cli {

struct Conversion {
    std::vector<screen::ScreenBytes> screens;  // one, or one per frame of an animation
    std::vector<std::string> warnings;         // things the window would have said
};

// Raises vcl::Exception with the text to report when the input cannot be read.
Conversion Convert(const Input& input, const RenderOptions& options);

// The size and frame count of a picture vux reads itself.
struct ForeignPicture {
    int width = 0;
    int height = 0;
    std::size_t frames = 0;
};
ForeignPicture MeasureForeignPicture(const Input& input);

}  // namespace cli
