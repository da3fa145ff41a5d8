// The arrays of whole numbers in C or C++ source, as display libraries and
// converters write bitmaps: `static const unsigned char logo[] PROGMEM =
// { 0x00, ... };`, `const uint16_t frames[2][64] = {{...}, {...}};`, with
// the comment just above each and the numbers the text #defines. Anything
// else (functions, structures, tables of pointers) is passed over. The
// scan takes one pass over the text and holds nothing beyond the arrays'
// bytes, which are capped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct CArray {
    // As declared; the rows of a two-dimensional array are NAME[0], NAME[1], ...
    std::string name;
    int line = 0;  // of its name, or of its row's opening brace
    int bits = 8;  // of an element: 8, 16 or 32, as its type says
    // Each element's bytes in turn, least significant first.
    std::vector<std::uint8_t> bytes;
    // The first line of the comment just above its declaration, and the
    // line it stands on; empty when there is none.
    std::string heading;
    int headingLine = 0;
};

struct CSourceText {
    std::vector<CArray> arrays;  // in the order of the text
    // #define NAME NUMBER, in any notation C writes whole numbers in.
    std::map<std::string, std::uint64_t, std::less<>> defines;
};

struct CScanLimits {
    std::uint64_t maxBytes = 0;  // of all arrays together
    std::size_t maxArrays = 0;
};

// Raises vcl::EInvalidGraphic "line N: ..." for what keeps the arrays from
// being read: a comment, string or brace that is never closed, a brace that
// closes nothing, an element of an array of numbers that is no number or
// does not fit its type. Raises "Out of system resources" beyond the limits.
CSourceText ScanCSource(std::string_view text, const CScanLimits& limits);

// A whole number as C writes it: decimal, 0x hexadecimal, 0b binary or
// 0 octal, with any of the suffixes u, l, ll; nothing for anything else or
// a value beyond 64 bits.
std::optional<std::uint64_t> ParseCNumber(std::string_view text);

}  // namespace formats
