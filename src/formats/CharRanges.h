// The characters a font command takes (--chars): ranges and single code
// points, comma-separated, each a decimal number, 0x and hexadecimal, or
// U+ and hexadecimal ("32-126,0xA0-0xFF,U+20AC").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace formats {

// The code points, ascending and each once; nothing for a text that is
// not such a list, or names a code point beyond U+10FFFF.
std::optional<std::vector<char32_t>> ParseCharRanges(std::string_view text);

// What --chars means when not given: printable ASCII.
inline constexpr std::string_view kDefaultCharRanges = "32-126";

}  // namespace formats
