/*
 * Gives a bitmap font its shown name, size and encoding from its X properties. A reader fills
 * XProperties and the ascent and descent in FontInfo, then calls ApplyXProperties, which sets the
 * rest and returns the charset for the font's codes.
 */
#include "formats/read/FontNames.h"

#include <charconv>

#include "formats/read/FontLimits.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

bool IsPlainWeight(const std::string& weight) {
    const std::string low = vcl::AnsiLowerCase(weight);
    return low == "medium" || low == "regular" || low == "normal" || low == "book";
}

bool IsPlainStyle(const std::string& style) {
    // Unlike the weights above, styles are compared with their case.
    return style == "Regular" || style == "Book" || style == "Normal";
}

std::string FontName(const std::string& family, const std::string& weight, const std::string& slant,
                     const std::string& whole) {
    if (family.empty()) {
        return whole;
    }
    // "Terminus", "Bold" and "I" give "Terminus Bold Italic"; with "Medium" and "R" the name stays
    // "Terminus".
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

std::string XProperties::Text(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

std::optional<int> XProperties::Number(const std::string& name) const {
    const std::string text = Text(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty or missing value fails as no number, "16px" because the parse stops before its end,
    // and a number too large for int by its error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Charset ApplyXProperties(const XProperties& properties, std::optional<int> pixelSize,
                         const char* title, FontInfo& info) {
    // Checked before the sum below, which therefore cannot overflow. Negative values within the
    // cap are let through.
    if (info.ascent < -font_limits::kMaxGlyphSide || info.ascent > font_limits::kMaxGlyphSide ||
        info.descent < -font_limits::kMaxGlyphSide || info.descent > font_limits::kMaxGlyphSide) {
        vcl::Raise(vcl::ReaderFault::InvalidFont, title);
    }
    // Without a size given, an ascent of 12 and a descent of 4 make 16 pixels.
    info.pixelSize = pixelSize.value_or(info.ascent + info.descent);
    info.name = FontName(properties.Text("FAMILY_NAME"), properties.Text("WEIGHT_NAME"),
                         properties.Text("SLANT"), properties.Text("FONT"));
    const Charset charset =
        Charset::Named(properties.Text("CHARSET_REGISTRY"), properties.Text("CHARSET_ENCODING"));
    info.encoding = charset.Name();
    info.encodingKnown = charset.Known();
    return charset;
}

}  // namespace formats
