#include "formats/read/FontNames.h"

#include <algorithm>
#include <cctype>

namespace formats {

std::string FontName(const std::string& family, const std::string& weight, const std::string& slant,
                     const std::string& whole) {
    if (family.empty()) {
        return whole;
    }
    std::string name = family;
    std::string lowWeight = weight;
    std::transform(lowWeight.begin(), lowWeight.end(), lowWeight.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!weight.empty() && lowWeight != "medium" && lowWeight != "regular" &&
        lowWeight != "normal" && lowWeight != "book") {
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
