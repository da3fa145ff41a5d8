#include "formats/Font.h"

#include <cstdio>

#include "vcl/SysUtils.h"

namespace formats {

const Glyph* Font::Find(char32_t codePoint) {
    const std::optional<std::uint32_t> index = GlyphIndex(codePoint);
    return index ? GlyphAt(*index) : nullptr;
}

const Glyph* Font::Default() {
    return defaultGlyph_ ? GlyphAt(*defaultGlyph_) : nullptr;
}

const Glyph* Font::GlyphAt(std::uint32_t index) {
    std::unique_ptr<Glyph>& glyph = made_[index];
    if (!glyph) {
        glyph = std::make_unique<Glyph>(MakeGlyph(index));
    }
    return glyph.get();
}

Glyph Font::MakeGlyph(std::uint32_t) {
    return {};
}

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

std::string MissingCharacterText(char32_t codePoint) {
    // A control character is named by its code point alone. (Appended a
    // piece at a time: GCC 12 warns of overlaps that are not there in
    // chains of + on temporaries.)
    const bool printable = codePoint >= 0x20 && codePoint != 0x7F && codePoint < 0x110000 &&
                           !(codePoint >= 0x80 && codePoint < 0xA0);
    std::string text = "the font has no ";
    if (printable) {
        text += '\'';
        text += vcl::Utf8Of(codePoint);
        text += "' (";
        text += CodePointName(codePoint);
        text += ')';
    } else {
        text += CodePointName(codePoint);
    }
    text += "; it is left out";
    return text;
}

}  // namespace formats
