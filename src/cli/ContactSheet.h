// Several one-bit pictures in one, side by side, each framed under a short
// label: what `vux guess -o` writes as a PNG.
#pragma once

#include <string>
#include <vector>

#include "render/MonoImage.h"

namespace cli {

struct LabelledPicture {
    std::string label;  // digits, the letters A to Z, 'x', '-', '.' and spaces
    render::MonoImage picture;
};

// The pictures left to right on white, each enlarged by the same whole
// number so that the larger side of the largest reaches about 192 pixels
// (at most 4 times, never smaller), framed by a black line one pixel from
// it, with its label in letters 5 pixels high (twice that when enlarged)
// above. Characters the letters do not have are left blank.
render::MonoImage ContactSheet(const std::vector<LabelledPicture>& pictures);

}  // namespace cli
