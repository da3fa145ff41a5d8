// Fonts written for displays, from any font vux reads (an outline font at
// the size it was opened at):
//   gfx  an Adafruit GFX font header, as Adafruit's fontconvert writes it:
//        NAMEBitmaps (each glyph's bits packed continuously, most
//        significant first, from a byte of its own), NAMEGlyphs (offset,
//        width, height, advance, and x and y offsets from the pen on the
//        baseline) and the GFXfont NAME; drawn by Adafruit GFX, TFT_eSPI
//        and the libraries that copy them.
//   bdf  BDF 2.1, which u8g2's bdfconv and every BDF tool read.
//   c    fixed cells of the font's largest advance by its line height,
//        each glyph in the screen file's page layout, as vux export --to c
//        writes images (formats/write/CSource.h), with the range of
//        characters as macros.
#pragma once

#include <string>
#include <vector>

#include "formats/Font.h"
#include "render/NameTable.h"

namespace formats {

enum class FontFormat { Gfx, Bdf, C };

inline constexpr render::NameTable kFontFormats{std::to_array<render::Named<FontFormat>>({
    {FontFormat::Gfx, "gfx", "Adafruit GFX"},
    {FontFormat::Bdf, "bdf", "BDF"},
    {FontFormat::C, "c", "C"},
})};

struct FontExport {
    std::string text;
    // The characters asked for that the font lacks, left out (gfx and c
    // leave their entries blank).
    std::vector<char32_t> missing;
};

// The characters (ascending, each once) of the font in the format; name is
// a C identifier for gfx and c, and the family for bdf. Raises
// std::runtime_error when the font does not fit the format (GFX's byte-wide
// metrics and 16-bit offsets).
FontExport ExportFont(Font& font, const std::vector<char32_t>& chars, FontFormat format,
                      const std::string& name);

// The extension of a file of the format: ".h" or ".bdf".
std::string FontFormatExtension(FontFormat format);

}  // namespace formats
