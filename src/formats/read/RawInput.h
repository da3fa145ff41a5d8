// Raw bytes read back as a picture: what a build produced, shown, checked
// and converted. Which inputs are raw is told in Input.h.
#pragma once

#include <string>

#include "formats/Layouts.h"
#include "formats/read/Input.h"
#include "render/MonoImage.h"

namespace formats {

// The picture a raw input's bytes hold in its layout. Raises vcl::Exception
// when the file cannot be opened, or when its length is not the layout's: a
// mis-set layout is named, never drawn.
render::MonoImage ReadRaw(const Input& input);

// What `vux info` tells about a file of raw bytes: the layout, the length
// checked against it and, when they agree, the black pixels.
std::string DescribeRaw(const std::string& path, const Layout& layout);

}  // namespace formats
