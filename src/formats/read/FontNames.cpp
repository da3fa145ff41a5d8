#include "formats/read/FontNames.h"

#include <algorithm>
#include <cctype>

namespace formats {

bool IsPlainWeight(const std::string& weight) {
    std::string low = weight;
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low == "medium" || low == "regular" || low == "normal" || low == "book";
}

bool IsPlainStyle(const std::string& style) {
    return style == "Regular" || style == "Book" || style == "Normal";
}

std::string FontName(const std::string& family, const std::string& weight, const std::string& slant,
                     const std::string& whole) {
    if (family.empty()) {
        return whole;
    }
    std::string name = family;
    if (!weight.empty() && !IsPlainWeight(weight)) {
        name += " " + weight;
    }
    if (slant == "I" || slant == "i") {
        name += " Italic";
    } else if (slant == "O" || slant == "o") {
        name += " Oblique";
    }
    return name;
}

}  // namespace formats
