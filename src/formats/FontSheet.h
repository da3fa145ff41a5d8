// A font's characters drawn as a sheet, for vux show and convert: a cell for
// each character the font has, in rows of 16, each cell the font's largest
// advance by its line height with a blank column and row between cells.
#pragma once

#include <vector>

#include "formats/Font.h"
#include "render/MonoImage.h"

namespace formats {

// The characters the font has among chars (ascending), as many as fit in
// kMaxSide x kMaxSide pixels (formats/Layouts.h).
render::MonoImage FontSheet(Font& font, const std::vector<char32_t>& chars);

}  // namespace formats
