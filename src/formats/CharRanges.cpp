/*
 * Parses the list into first-last pairs, a single number being a range of one, then sorts and
 * merges them into code points; the first bad item rejects the whole list.
 */
#include "formats/CharRanges.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace formats {

namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

std::optional<std::uint32_t> CodePoint(std::string_view text) {
    int base = 10;
    // A bare "0x" has no digits after it, so it stays decimal and fails at the x.
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" ||
                            text.substr(0, 2) == "U+" || text.substr(0, 2) == "u+")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it can't use, so "12a" is caught by end falling
    // short of the text.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > kLastCodePoint) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::vector<char32_t>> ParseCharRanges(std::string_view text) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    while (true) {
        // Without a comma find gives npos, clamped here to the rest of the text; a trailing comma
        // leaves an empty item, which is refused.
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const std::optional<std::uint32_t> first = CodePoint(item.substr(0, dash));
        const std::optional<std::uint32_t> last =
            dash == std::string_view::npos ? first : CodePoint(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        ranges.emplace_back(*first, *last);
        if (comma == text.size()) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // In order, each code point once however the ranges overlap: the work
    // is that of the ranges and the points they give, not of all Unicode.
    std::sort(ranges.begin(), ranges.end());
    std::vector<char32_t> points;
    std::uint64_t next = 0;  // the first code point not given yet
    for (const auto& [first, last] : ranges) {
        for (std::uint64_t c = std::max<std::uint64_t>(first, next); c <= last; ++c) {
            points.push_back(static_cast<char32_t>(c));
        }
        // The max matters for nested ranges: after 32-126, a 40-50 must leave next at 127, not
        // pull it back to 51.
        next = std::max<std::uint64_t>(next, std::uint64_t{last} + 1);
    }
    return points;
}

}  // namespace formats
