// The name a bitmap font is shown by, from its X properties: the family,
// with the weight and slant when they are not the plain ones
// ("Terminus Bold"), or else the whole FONT name.
#pragma once

#include <string>

namespace formats {

// Whether an X font's weight is the plain one its name leaves out: Medium,
// Regular, Normal or Book, in any case. Medium is the usual weight of the
// X bitmap fonts (PCF, BDF).
bool IsPlainWeight(const std::string& weight);

// Whether an outline font's style is the plain one its name leaves out:
// Regular, Book or Normal. Medium is a weight of its own there, heavier than
// Regular ("Roboto Medium").
bool IsPlainStyle(const std::string& style);

std::string FontName(const std::string& family, const std::string& weight, const std::string& slant,
                     const std::string& whole);

}  // namespace formats
