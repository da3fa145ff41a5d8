// The name a bitmap font is shown by, from its X properties: the family,
// with the weight and slant when they are not the plain ones
// ("Terminus Bold"), or else the whole FONT name.
#pragma once

#include <string>

namespace formats {

std::string FontName(const std::string& family, const std::string& weight, const std::string& slant,
                     const std::string& whole);

}  // namespace formats
