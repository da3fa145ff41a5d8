// Drawing an icon read by TIcon, for a preview.
#pragma once

#include <memory>

#include "vcl/Graphics.h"

namespace vcl {

// The icon's largest bitmap entry as a bitmap, with the pixels that its mask
// (or, for 32-bit entries, its alpha) leaves transparent in background.
// Null when no entry can be drawn: PNG entries (their size is in the
// directory), entries larger than 1024 x 1024, damaged or missing data.
std::unique_ptr<TBitmap> DecodeIconImage(const TIcon& icon, TColor background);

}  // namespace vcl
