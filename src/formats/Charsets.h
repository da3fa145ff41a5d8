// The character sets bitmap fonts are encoded in, as their CHARSET_REGISTRY
// and CHARSET_ENCODING name them, and how a code of one becomes a Unicode
// code point: ISO 10646 and ISO 8859-1 (and ASCII) directly, the other 8-bit
// sets of ISO 8859, KOI8 and the Cyrillic code pages through their tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

class Charset {
  public:
    // The set a font names, in any case ("ISO8859", "2"); an empty registry
    // is taken for ISO 10646.
    static Charset Named(std::string_view registry, std::string_view encoding);

    // "ISO10646-1", "ISO8859-2", ... as the font wrote it, upper case.
    const std::string& Name() const { return name_; }
    // False when no table is known: codes are then taken as code points.
    bool Known() const { return known_; }
    // Whether codes from 0x80 up stand for code points through a table; the
    // codes of a set without one (ISO 10646, ISO 8859-1, ASCII, or a set not
    // known) are the code points themselves.
    bool HasTable() const { return upper_ != nullptr; }
    // The code point a code stands for; nothing for a code the set leaves
    // undefined.
    std::optional<char32_t> CodePoint(std::uint32_t code) const;

  private:
    std::string name_;
    bool known_ = true;
    const std::array<std::uint16_t, 128>* upper_ = nullptr;  // 0x80..0xFF, 0 undefined
    bool eightBit_ = false;
};

namespace detail {
struct UpperHalf {
    const char* name;  // registry-encoding, lower case
    std::array<std::uint16_t, 128> codePoints;
};
extern const UpperHalf kUpperHalves[];
extern const std::size_t kUpperHalfCount;
}  // namespace detail

}  // namespace formats
