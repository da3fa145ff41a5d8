// The name a bitmap font is shown by, from its X properties: the family,
// with the weight and slant when they are not the plain ones
// ("Terminus Bold"), or else the whole FONT name; and the rest of the font's
// information those properties give, as BDF and PCF files hold them.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "formats/Charsets.h"
#include "formats/Font.h"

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

// A font's X properties by name ("FAMILY_NAME" to "Terminus").
struct XProperties {
    std::unordered_map<std::string, std::string> values;

    // The value, or empty when the font has none.
    std::string Text(const std::string& name) const;
    // The value when the whole of it is a decimal number that fits an int.
    std::optional<int> Number(const std::string& name) const;
};

// Checks the ascent and descent the reader set against the caps (raising
// "<title> font is not valid" when beyond them), then sets the font's pixel
// size (the one given, PIXEL_SIZE as the reader takes it; without one, the
// ascent and descent together), its name and its encoding from its
// properties; returns the charset its codes are in.
Charset ApplyXProperties(const XProperties& properties, std::optional<int> pixelSize,
                         const char* title, FontInfo& info);

}  // namespace formats
