// Raw bytes read back as a picture. When a layout option (--size, --layout,
// --rotate, --flip) is given, an input of no kind vux reads otherwise (not a
// screen file, not a picture by its extension) is taken as the bytes of that
// layout, so what a build produced can be shown, checked and converted.
#pragma once

#include <string>

#include "cli/Layouts.h"
#include "cli/MonoImage.h"

namespace cli {

// True for a name that is neither a screen file's nor a picture's by its
// extension.
bool IsRawName(const std::string& path);

// The picture the file's bytes hold. Raises vcl::Exception when the file
// cannot be opened, or when its length is not the layout's: a mis-set
// layout is named, never drawn.
MonoImage ReadRaw(const std::string& path, const Layout& layout);

// What `vux info` tells about raw bytes: the layout, the length checked
// against it and, when they agree, the black pixels.
std::string DescribeRaw(const std::string& path, const Layout& layout);

}  // namespace cli
