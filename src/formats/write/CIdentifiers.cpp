/*
 * Decides whether a text may stand as a name in the C output, and turns free text such as a file's
 * name into one that may. The check has three parts: the shape of an identifier, the keywords and
 * reserved spellings kept here, and the library names asked of IsLibraryName. IdentifierFrom meets
 * the first by the way it builds the name and the other two by a prefix.
 */
#include "formats/write/CIdentifiers.h"

#include <cctype>
#include <set>
#include <sstream>

#include "formats/write/CLibraryNames.h"

namespace formats {

namespace {

bool IsAsciiAlnum(char c) {
    const auto u = static_cast<unsigned char>(c);
    // std::isalnum needs a value that fits unsigned char, hence the cast; the 0x80 test refuses
    // the bytes of UTF-8 letters whatever the locale says of them.
    return u < 0x80 && std::isalnum(u) != 0;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Keywords of C (to C23) and C++ (to C++20) that do not begin with '_'
// (those are reserved anyway), separated by spaces.
constexpr const char* kKeywords =
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t "
    "char16_t char32_t class co_await co_return co_yield compl concept const const_cast "
    "consteval constexpr constinit continue decltype default delete do double dynamic_cast "
    "else enum explicit export extern false float for friend goto if inline int long mutable "
    "namespace new noexcept not not_eq nullptr operator or or_eq private protected public "
    "register reinterpret_cast requires restrict return short signed sizeof static "
    "static_assert static_cast struct switch template this thread_local throw true try "
    "typedef typeid typename typeof typeof_unqual union unsigned using virtual void volatile "
    "wchar_t while xor xor_eq";

const std::set<std::string>& Keywords() {
    static const std::set<std::string> keywords = [] {
        std::set<std::string> words;
        std::istringstream list(kKeywords);
        // Adjacent string pieces join with nothing between them, so each piece of kKeywords but
        // the last must end in a space, or two keywords would merge into one.
        for (std::string word; list >> word;) {
            words.insert(word);
        }
        return words;
    }();
    return keywords;
}

}  // namespace

bool IsIdentifier(const std::string& text) {
    if (text.empty() || IsAsciiDigit(text[0])) {
        return false;
    }
    for (const char c : text) {
        if (!IsAsciiAlnum(c) && c != '_') {
            return false;
        }
    }
    return true;
}

bool IsReservedName(const std::string& text) {
    const bool stdintType =
        (text.starts_with("int") || text.starts_with("uint")) && text.ends_with("_t");
    return Keywords().count(text) != 0 || text.starts_with("_") ||
           text.find("__") != std::string::npos || stdintType || text == "std" || text == "posix" ||
           text == "main" || text == "PROGMEM";
}

bool IsUsableName(const std::string& text) {
    return IsIdentifier(text) && !IsReservedName(text) && !IsLibraryName(text);
}

std::string IdentifierFrom(const std::string& text) {
    std::string name;
    bool separated = false;
    for (const char c : text) {
        if (!IsAsciiAlnum(c)) {
            separated = true;
            continue;
        }
        // The '_' waits for the next usable character, so "-my  icon-" gives my_icon, with no '_'
        // at either end and no "__".
        if (separated && !name.empty()) {
            name += '_';
        }
        separated = false;
        name += c;
    }
    if (name.empty()) {
        return "img";
    }
    // One prefix settles all three cases: 1bit becomes img_1bit and int becomes img_int.
    return IsAsciiDigit(name[0]) || IsReservedName(name) || IsLibraryName(name) ? "img_" + name
                                                                                : name;
}

}  // namespace formats
