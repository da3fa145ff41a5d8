/*
 * Writes chosen characters of a font as the text of one output file. ExportFont picks a writer by
 * format; each looks its glyphs up in the Font, adds absent characters to the caller's missing
 * list and builds the whole text in memory. Gfx and Cells need a gapless table indexed by
 * character, so they go through RangeOf, while Bdf names every code point and can skip the absent
 * ones. Cells draws its glyphs as images and leaves the C text to CSource. The characters must
 * come in ascending order, since RangeOf takes the first and last as the limits.
 */
#include "formats/write/FontExports.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "formats/Layouts.h"
#include "formats/TextDrawing.h"
#include "formats/write/CSource.h"

namespace formats {

namespace {

std::string Hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

// A comment's note of a character: its code point, and itself when it
// prints as plain ASCII (so that no comment is ended or continued by it).
std::string CharacterNote(char32_t c) {
    std::string note = CodePointName(c);
    if (c > 0x20 && c < 0x7F && c != '\\' && c != '*' && c != '/') {
        note += " '";
        note += static_cast<char>(c);
        note += "'";
    }
    return note;
}

// The glyphs asked for, in order, nullptr for those the font lacks.
std::vector<const Glyph*> GlyphsOf(Font& font, const std::vector<char32_t>& chars,
                                   std::vector<char32_t>& missing) {
    std::vector<const Glyph*> glyphs;
    for (const char32_t c : chars) {
        // The pointers are collected while further characters are looked up, so they must stay
        // valid until the writer is done with the font.
        const Glyph* glyph = font.Find(c);
        if (glyph == nullptr) {
            missing.push_back(c);
        }
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// The characters from the first asked for to the last, each with its
// glyph: a table that GFX and the cells index by character.
struct Range {
    char32_t first = 0;
    char32_t last = 0;
    std::vector<const Glyph*> glyphs;  // nullptr where none is asked for or the font has none
};

// For 'A' and 'C' the range is 0x41 to 0x43 with three entries; 'B' stays nullptr but is not
// reported missing, as nobody asked for it. The table grows with the span, not with the number of
// characters. No characters give an empty table, which the callers reject.
Range RangeOf(Font& font, const std::vector<char32_t>& chars, std::vector<char32_t>& missing) {
    Range range;
    if (chars.empty()) {
        return range;
    }
    range.first = chars.front();
    range.last = chars.back();
    range.glyphs.assign(range.last - range.first + 1, nullptr);
    const std::vector<const Glyph*> glyphs = GlyphsOf(font, chars, missing);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Unsorted characters would make this index fall outside the table.
        range.glyphs[chars[i] - range.first] = glyphs[i];
    }
    return range;
}

[[noreturn]] void DoesNotFit(const std::string& what) {
    throw std::runtime_error("the font does not fit Adafruit GFX's tables: " + what);
}

std::string Gfx(Font& font, const std::vector<char32_t>& chars, const std::string& name,
                std::vector<char32_t>& missing) {
    const Range range = RangeOf(font, chars, missing);
    if (range.glyphs.empty()) {
        throw std::runtime_error("no characters to write");
    }
    // Checking the last character is enough because it is the highest; GFXfont keeps both limits
    // in 16 bits.
    if (range.last > 0xFFFF) {
        DoesNotFit("characters above U+FFFF");
    }
    if (font.LineHeight() < 0 || font.LineHeight() > 255) {
        DoesNotFit("a line higher than 255 pixels");
    }
    std::vector<std::uint8_t> bits;
    std::string glyphs;
    for (std::size_t i = 0; i < range.glyphs.size(); ++i) {
        const Glyph* glyph = range.glyphs[i];
        // A character without a glyph still gets an entry, since the table is indexed by character
        // minus first and dropping one would shift all that follow.
        const Glyph blank;
        const Glyph& g = glyph != nullptr ? *glyph : blank;
        const std::size_t offset = bits.size();
        // Only where a glyph starts has to fit 16 bits, so the last bitmap may run past the limit.
        // A blank entry needs a valid offset too.
        if (offset > 0xFFFF) {
            DoesNotFit("more than 64 KiB of bitmaps");
        }
        // Width, height and advance are unsigned bytes in GFXglyph, the offsets signed ones. Glyph
        // measures top upwards from the baseline and GFX measures downwards, hence the negated
        // value: a top of 10 is written as -10.
        if (g.bitmap.width > 255 || g.bitmap.height > 255 || g.advance < 0 || g.advance > 255 ||
            g.left < -128 || g.left > 127 || -g.top < -128 || -g.top > 127) {
            DoesNotFit("a glyph beyond a byte's metrics");
        }
        // Bits continuously, most significant first, from a byte of the glyph's own.
        unsigned byte = 0;
        int used = 0;
        for (int y = 0; y < g.bitmap.height; ++y) {
            for (int x = 0; x < g.bitmap.width; ++x) {
                // Rows are not padded: the next row goes on in the same byte, so a glyph 5 wide
                // and 2 high takes 10 bits, or two bytes.
                byte = byte << 1 | (g.bitmap.Black(x, y) ? 1u : 0u);
                if (++used == 8) {
                    bits.push_back(static_cast<std::uint8_t>(byte));
                    byte = 0;
                    used = 0;
                }
            }
        }
        if (used > 0) {
            // Moves the leftover bits to the top of the byte. After 10 pixels two remain; if both
            // are black, 3 shifted by 6 gives 0xC0.
            bits.push_back(static_cast<std::uint8_t>(byte << (8 - used)));
        }
        // A glyph without pixels, such as a space, keeps its advance but has its size and offsets
        // written as zeros.
        const bool empty = g.bitmap.width == 0 || g.bitmap.height == 0;
        char entry[96];
        std::snprintf(entry, sizeof entry, "  { %5zu, %3d, %3d, %3d, %4d, %4d }", offset,
                      empty ? 0 : g.bitmap.width, empty ? 0 : g.bitmap.height, g.advance,
                      empty ? 0 : g.left, empty ? 0 : -g.top);
        glyphs += entry;
        // The comma has to come before the note, which would otherwise swallow it as part of the
        // // comment.
        glyphs += i + 1 < range.glyphs.size() ? ", " : "  ";
        glyphs += " // " + CharacterNote(range.first + static_cast<char32_t>(i)) +
                  (glyph == nullptr ? " (none)" : "") + "\n";
    }
    std::string out = "// " + name + ": " + font.Info().name + ", " +
                      std::to_string(font.Info().pixelSize) +
                      " pixels, an Adafruit GFX font written by vux font.\n";
    out += "// Each glyph's bits are packed continuously, most significant first; its x and\n";
    out += "// y offsets are measured from the pen on the baseline.\n";
    out += "#pragma once\n\n";
    out += "const uint8_t " + name + "Bitmaps[] PROGMEM = {";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        out += i % 12 == 0 ? "\n  " : " ";
        out += Hex2(bits[i]);
        if (i + 1 < bits.size()) {
            out += ",";
        }
    }
    if (bits.empty()) {
        out += "\n  0x00";  // an array of no element is not C
    }
    out += " };\n\n";
    out += "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n\n";
    char font_[160];
    // The casts drop the const of the arrays, because GFXfont's pointers are to non-const data.
    // The last number is the line height, checked above to fit a byte.
    std::snprintf(font_, sizeof font_,
                  "const GFXfont %s PROGMEM = {\n  (uint8_t  *)%sBitmaps,\n  (GFXglyph "
                  "*)%sGlyphs,\n  0x%02X, 0x%02X, %d };\n",
                  name.c_str(), name.c_str(), name.c_str(), static_cast<unsigned>(range.first),
                  static_cast<unsigned>(range.last), font.LineHeight());
    out += font_;
    // Seven bytes a glyph are its 16-bit offset and five one-byte fields; 40 bytes of bits and 5
    // glyphs give 40 + 35 + 7 = 82.
    out += "\n// Approx. " + std::to_string(bits.size() + range.glyphs.size() * 7 + 7) + " bytes\n";
    return out;
}

// Quotes a BDF string, in which a quote is written twice: a"b becomes "a""b".
std::string BdfProperty(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string Bdf(Font& font, const std::vector<char32_t>& chars, const std::string& name,
                std::vector<char32_t>& missing) {
    const std::vector<const Glyph*> glyphs = GlyphsOf(font, chars, missing);
    const FontInfo& info = font.Info();
    // The box that holds every glyph, from its bottom-left corner.
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    std::size_t count = 0;
    for (const Glyph* g : glyphs) {
        if (g == nullptr) {
            continue;
        }
        // Counts glyphs without pixels too, because CHARS must equal the number of STARTCHAR
        // blocks written below; absent characters are in neither.
        ++count;
        if (g->bitmap.width > 0 && g->bitmap.height > 0) {
            left = std::min(left, g->left);
            right = std::max(right, g->left + g->bitmap.width);
            top = std::max(top, g->top);
            bottom = std::min(bottom, g->top - g->bitmap.height);
        }
    }
    const std::string family = name.empty() ? info.name : name;
    std::string xlfdFamily = family;
    // Hyphens separate the fields of an X font name, so one inside the family would shift the
    // fields after it. FAMILY_NAME keeps the hyphen.
    std::replace(xlfdFamily.begin(), xlfdFamily.end(), '-', ' ');
    const int size = info.pixelSize;
    std::string out = "STARTFONT 2.1\n";
    out += "COMMENT written by vux font\n";
    out += "FONT -vux-" + xlfdFamily + "-Medium-R-Normal--" + std::to_string(size) + "-" +
           std::to_string(size * 10) + "-75-75-P-0-ISO10646-1\n";
    out += "SIZE " + std::to_string(size) + " 75 75\n";
    out += "FONTBOUNDINGBOX " + std::to_string(right - left) + " " + std::to_string(top - bottom) +
           " " + std::to_string(left) + " " + std::to_string(bottom) + "\n";
    // The number must match the property lines that follow; change it when adding or removing one.
    out += "STARTPROPERTIES 6\n";
    out += "FAMILY_NAME " + BdfProperty(family) + "\n";
    out += "PIXEL_SIZE " + std::to_string(size) + "\n";
    out += "FONT_ASCENT " + std::to_string(info.ascent) + "\n";
    out += "FONT_DESCENT " + std::to_string(info.descent) + "\n";
    out += "CHARSET_REGISTRY \"ISO10646\"\n";
    out += "CHARSET_ENCODING \"1\"\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + std::to_string(count) + "\n";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Glyph* g = glyphs[i];
        if (g == nullptr) {
            continue;
        }
        char head[64];
        // The name is hexadecimal and the encoding decimal: 'A' gives U+0041 and 65. Code points
        // above U+FFFF simply take more digits.
        std::snprintf(head, sizeof head, "STARTCHAR U+%04X\nENCODING %u\n",
                      static_cast<unsigned>(chars[i]), static_cast<unsigned>(chars[i]));
        out += head;
        // The advance in thousandths of the pixel size: 8 at size 16 gives 500. A size of 0 would
        // divide by zero, so it yields 0.
        const int scalable = size > 0 ? g->advance * 1000 / size : 0;
        out += "SWIDTH " + std::to_string(scalable) + " 0\n";
        out += "DWIDTH " + std::to_string(g->advance) + " 0\n";
        const int width = g->bitmap.width;
        const int height = g->bitmap.height;
        const bool empty = width == 0 || height == 0;
        // The last number is the bitmap's bottom edge relative to the baseline: top 10 less height
        // 12 is -2, two pixels below it.
        out += "BBX " + std::to_string(empty ? 0 : width) + " " +
               std::to_string(empty ? 0 : height) + " " + std::to_string(empty ? 0 : g->left) +
               " " + std::to_string(empty ? 0 : g->top - height) + "\nBITMAP\n";
        if (!empty) {
            // Each row in whole bytes, its leftmost pixel the top bit.
            const std::vector<std::uint8_t> rows =
                Pack(g->bitmap, Layout{width, height, Packing::RowsMsb});
            // Bytes in a row, found from the packed size: 10 x 3 pixels pack into 6 bytes, so 2 a
            // row and a line break after every second byte.
            const std::size_t bytes = rows.size() / static_cast<std::size_t>(height);
            for (std::size_t b = 0; b < rows.size(); ++b) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(rows[b]));
                out += hex;
                if ((b + 1) % bytes == 0) {
                    out += "\n";
                }
            }
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

std::string Cells(Font& font, const std::vector<char32_t>& chars, const std::string& name,
                  std::vector<char32_t>& missing) {
    const Range range = RangeOf(font, chars, missing);
    if (range.glyphs.empty()) {
        throw std::runtime_error("no characters to write");
    }
    // Starts at 1, as the height does below, so that a font with no advance or line height still
    // gives a cell with an area. Only the advances count here, not the bitmaps' widths.
    int width = 1;
    for (const Glyph* g : range.glyphs) {
        if (g != nullptr) {
            width = std::max(width, g->advance);
        }
    }
    const int height = std::max(1, font.LineHeight());
    if (width > kMaxSide || height > kMaxSide) {
        throw std::runtime_error("a cell of the font is larger than " + std::to_string(kMaxSide) +
                                 " pixels");
    }
    Layout layout;
    layout.width = width;
    layout.height = height;
    std::vector<NamedImage> images;
    for (std::size_t i = 0; i < range.glyphs.size(); ++i) {
        char glyphName[32];
        std::snprintf(glyphName, sizeof glyphName, "_%04X",
                      static_cast<unsigned>(range.first + static_cast<char32_t>(i)));
        // Named by code point, as in NAME_0041, which keeps the names distinct. The mask stays
        // empty because the default CFormat writes none.
        NamedImage image{name + glyphName, render::MonoImage(width, height), {}};
        if (const Glyph* g = range.glyphs[i]) {
            // The pen at the cell's left, the baseline the ascent below its top.
            DrawGlyph(*g, image.picture, g->left, std::int64_t{font.Ascent()} - g->top);
        }
        images.push_back(std::move(image));
    }
    std::string source = CSource(images, name, layout, CFormat{});
    // The characters' range beside the cell's size: NAME_images[c - NAME_FIRST].
    const std::string upper = CUpper(name);
    const std::string pages = "#define " + upper + "_PAGES ";
    // Depends on the exact text CSource writes for this macro. If that line changes or is absent,
    // the range macros are left out without an error.
    const std::size_t at = source.find(pages);
    if (at != std::string::npos) {
        const std::size_t end = source.find('\n', at) + 1;
        char macros[192];
        std::snprintf(macros, sizeof macros,
                      "/* %s_images[c - %s_FIRST] is the glyph of character c, from %s_FIRST to "
                      "%s_LAST. */\n#define %s_FIRST 0x%04X\n#define %s_LAST 0x%04X\n",
                      name.c_str(), upper.c_str(), upper.c_str(), upper.c_str(), upper.c_str(),
                      static_cast<unsigned>(range.first), upper.c_str(),
                      static_cast<unsigned>(range.last));
        source.insert(end, macros);
    }
    return "/* " + font.Info().name + ", " + std::to_string(font.Info().pixelSize) +
           " pixels, in cells of " + std::to_string(width) + " x " + std::to_string(height) +
           ", written by vux font. */\n" + source;
}

}  // namespace

// The writers fill result.missing by reference while they build the text. When one throws, the
// caller gets neither.
FontExport ExportFont(Font& font, const std::vector<char32_t>& chars, FontFormat format,
                      const std::string& name) {
    FontExport result;
    switch (format) {
        case FontFormat::Gfx:
            result.text = Gfx(font, chars, name, result.missing);
            break;
        case FontFormat::Bdf:
            result.text = Bdf(font, chars, name, result.missing);
            break;
        case FontFormat::C:
            result.text = Cells(font, chars, name, result.missing);
            break;
    }
    return result;
}

std::string FontFormatExtension(FontFormat format) {
    return format == FontFormat::Bdf ? ".bdf" : ".h";
}

}  // namespace formats
