// A font as every reader gives it and every writer and drawing takes it: glyphs
// found by Unicode code point, each a one-bit bitmap with its metrics, at one
// pixel size. Bitmap fonts (BDF, PCF) have theirs; an outline font (TrueType)
// is drawn at the size it was opened at. Glyphs are made when first asked for
// and kept, so that a font of tens of thousands of glyphs opens at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/MonoImage.h"

namespace formats {

enum class FontKind { Bdf, Pcf, TrueType };

// A glyph's bitmap and where it sits: the pen is on the baseline, the
// bitmap's left column `left` pixels right of it and its top row `top` rows
// above the baseline (so a row below the baseline has top <= 0); the pen
// then moves `advance` pixels right.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    render::MonoImage bitmap;

    bool operator==(const Glyph&) const = default;
};

struct FontInfo {
    FontKind kind = FontKind::Bdf;
    std::string name;      // the family and style, or the font's own name
    int pixelSize = 0;     // a bitmap font's own; an outline font's as opened
    int ascent = 0;        // pixels above the baseline a line takes
    int descent = 0;       // pixels below it; a line is ascent + descent high
    std::string encoding;  // "ISO10646-1", "ISO8859-2", ..., "Unicode" for TrueType
    // False when the font's encoding has no known table to Unicode: its
    // codes are then taken for code points as they are.
    bool encodingKnown = true;
    std::size_t glyphCount = 0;  // glyphs the file holds
    // TrueType: whether it has outlines (an OpenType bitmap font has only
    // strikes), and the pixel sizes of the one-bit strikes it embeds.
    bool outlines = false;
    std::vector<int> strikeSizes;
};

class Font {
  public:
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontInfo& Info() const { return info_; }
    int Ascent() const { return info_.ascent; }
    int Descent() const { return info_.descent; }
    int LineHeight() const { return info_.ascent + info_.descent; }
    // Whether --font-size chooses the size it is drawn at: a TrueType font's
    // outlines, or the strike of an OpenType bitmap font nearest the size.
    bool IsOutline() const { return info_.kind == FontKind::TrueType; }

    // The glyph of a code point, or nullptr when the font has none for it.
    // The pointer stays valid as long as the font.
    const Glyph* Find(char32_t codePoint);
    // The glyph drawn for a character the font lacks, or nullptr when it
    // names none.
    const Glyph* Default();
    // Every code point the font has a glyph for, ascending.
    virtual std::vector<char32_t> CodePoints() const = 0;

  protected:
    Font() = default;
    // The glyph's index in the font, when it has one for the code point.
    virtual std::optional<std::uint32_t> GlyphIndex(char32_t codePoint) const = 0;
    // The glyph of an index GlyphIndex gave (or the default's): by default
    // made by MakeGlyph the first time and kept.
    virtual const Glyph* GlyphAt(std::uint32_t index);
    virtual Glyph MakeGlyph(std::uint32_t index);

    FontInfo info_;
    std::optional<std::uint32_t> defaultGlyph_;

  private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Glyph>> made_;
};

// The characters a font lacks are taken out of text with one warning each:
// "the font has no 'é' (U+00E9); it is left out".
std::string MissingCharacterText(char32_t codePoint);

// U+00E9 style: "U+" and at least four upper-case hexadecimal digits.
std::string CodePointName(char32_t codePoint);

}  // namespace formats
