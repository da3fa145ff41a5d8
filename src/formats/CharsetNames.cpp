/*
 * Named settles once how codes are to be read, and CodePoint applies it. Codes either pass through
 * unchanged, belong to an 8-bit set that equals Unicode, or take their upper half from a table.
 * Matching is done in lower case, as the table names are written.
 */
#include <algorithm>
#include <cctype>

#include "formats/Charsets.h"

namespace formats {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

Charset Charset::Named(std::string_view registry, std::string_view encoding) {
    Charset set;
    const std::string reg = Lower(registry);
    set.name_ = registry.empty() ? "ISO10646-1" : Upper(registry) + "-" + Upper(encoding);
    if (reg.empty() || reg == "iso10646") {
        return set;
    }
    set.eightBit_ = true;
    // ISO 8859-1 is the first 256 code points; ISO 646's reference version is ASCII.
    if ((reg == "iso8859" && encoding == "1") || reg == "iso646.1991" || reg == "ascii") {
        return set;
    }
    const std::string full = reg + "-" + Lower(encoding);
    for (std::size_t i = 0; i < detail::kUpperHalfCount; ++i) {
        if (full == detail::kUpperHalves[i].name) {
            set.upper_ = &detail::kUpperHalves[i].codePoints;
            return set;
        }
    }
    // Taken back for an unknown set, so that CodePoint passes its codes through, even those above
    // 0xFF.
    set.eightBit_ = false;
    set.known_ = false;
    return set;
}

std::optional<char32_t> Charset::CodePoint(std::uint32_t code) const {
    if (!eightBit_ || code < 0x80) {
        return static_cast<char32_t>(code);
    }
    if (code > 0xFF) {
        return std::nullopt;
    }
    if (upper_ == nullptr) {
        return static_cast<char32_t>(code);
    }
    // The checks above keep code within 0x80 to 0xFF, so the index stays in 0 to 127: 0xA1 reads
    // entry 33.
    const std::uint16_t point = (*upper_)[code - 0x80];
    return point == 0 ? std::nullopt : std::optional<char32_t>(point);
}

}  // namespace formats
