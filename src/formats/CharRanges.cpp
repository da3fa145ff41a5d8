#include "formats/CharRanges.h"

#include <charconv>
#include <cstdint>

namespace formats {

namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

std::optional<std::uint32_t> CodePoint(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" ||
                            text.substr(0, 2) == "U+" || text.substr(0, 2) == "u+")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > kLastCodePoint) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::vector<char32_t>> ParseCharRanges(std::string_view text) {
    // A mark for each code point, so that overlapping ranges cost nothing.
    std::vector<bool> marked(kLastCodePoint + 1);
    while (true) {
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const std::optional<std::uint32_t> first = CodePoint(item.substr(0, dash));
        const std::optional<std::uint32_t> last =
            dash == std::string_view::npos ? first : CodePoint(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        for (std::uint32_t c = *first; c <= *last; ++c) {
            marked[c] = true;
        }
        if (comma == text.size()) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    std::vector<char32_t> points;
    for (std::uint32_t c = 0; c <= kLastCodePoint; ++c) {
        if (marked[c]) {
            points.push_back(c);
        }
    }
    return points;
}

}  // namespace formats
