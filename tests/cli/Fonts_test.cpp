// Fonts from Debian's packages, drawn by vux text and written by vux font,
// checked against references the tests compute from the font files
// themselves: each PCF font turned into BDF by pcf2bdf (a tool of its own)
// and read here by a few lines of parsing, and the fonts vux writes compiled
// with Adafruit GFX's documented glyph loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "CliFixtures.h"
#include "formats/CharRanges.h"
#include "formats/Font.h"
#include "formats/TextDrawing.h"
#include "screen/ScreenFile.h"

namespace {

// The paths below are built from this one when the program starts. Within a file such constants
// are set up in the order they are written, so this one has to stay first.
const std::string kMisc = "/usr/share/fonts/X11/misc/";
const std::string kFixed = kMisc + "6x13.pcf.gz";
const std::string kUnifont = kMisc + "unifont.pcf.gz";
const std::string kTerminusBold = kMisc + "ter-u16b_unicode.pcf.gz";
const std::string kSpleen = kMisc + "spleen-5x8.pcf.gz";
// The same design limited to ISO 8859-1. It has no euro sign, which the test of missing characters
// needs.
const std::string kLatin1 = kMisc + "6x13-ISO8859-1.pcf.gz";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The version is part of the file name, so with another version installed the test that uses this
// font is skipped, not failed.
const std::string kTerminusTtf = "/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf";

// GTEST_SKIP returns from the function it stands in, so use this straight in a test body, not in a
// helper that returns a value. Inside a loop it ends the whole test, not just one pass; what
// earlier passes checked still counts. The do/while makes it a single statement that is fit for an
// if without braces.
#define SKIP_WITHOUT(path)                                                                       \
    do {                                                                                         \
        if (!std::filesystem::exists(path)) {                                                    \
            GTEST_SKIP() << (path) << " is not installed (scripts/install-deps.sh installs it)"; \
        }                                                                                        \
    } while (false)

// A BDF font as the test reads it: each glyph by its code point.
struct ReferenceGlyph {
    // How far the pen moves after the glyph. It is separate from the width of the bitmap, which
    // may be narrower or wider.
    int advance = 0;
    // x and y place the lower left corner of the box relative to the pen on the baseline, with y
    // counting upwards; a negative y reaches below the baseline.
    int width = 0, height = 0, x = 0, y = 0;  // BBX
    std::vector<std::string> rows;            // hexadecimal
    // Each hexadecimal digit holds four pixels, the leftmost in its highest bit. In a row "48",
    // pixel 4 is in digit 4 / 4 = 1, the '8', and 8 >> 3 & 1 is 1: black. The pixel has to lie
    // within the box, as neither index is checked.
    bool Black(int px, int py) const {
        const std::string& row = rows[static_cast<std::size_t>(py)];
        const int digit = std::stoi(row.substr(static_cast<std::size_t>(px / 4), 1), nullptr, 16);
        return (digit >> (3 - px % 4) & 1) != 0;
    }
};
struct ReferenceFont {
    int ascent = 0;
    int descent = 0;
    // Empty when the font names no default character; a character it lacks is then left out
    // instead of replaced.
    std::optional<int> defaultChar;
    std::map<char32_t, ReferenceGlyph> glyphs;
};

// Reads line by line and acts on the first word, passing over the keywords it doesn't need. It
// checks nothing, since its input comes from pcf2bdf. A glyph is gathered from STARTCHAR on and
// stored only at ENDCHAR.
ReferenceFont ParseBdf(const std::string& text) {
    ReferenceFont font;
    std::istringstream in(text);
    std::string line;
    ReferenceGlyph glyph;
    // BDF gives -1 as the encoding of a glyph that has no code point. Starting from the same value
    // makes ENDCHAR drop both those and glyphs without an ENCODING line.
    long code = -1;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "FONT_ASCENT") {
            words >> font.ascent;
        } else if (key == "FONT_DESCENT") {
            words >> font.descent;
        } else if (key == "DEFAULT_CHAR") {
            int c = 0;
            words >> c;
            font.defaultChar = c;
        } else if (key == "STARTCHAR") {
            // Cleared for every glyph, because the rows are appended: without this a glyph would
            // also carry the rows of those before it.
            glyph = {};
            code = -1;
        } else if (key == "ENCODING") {
            words >> code;
        } else if (key == "DWIDTH") {
            words >> glyph.advance;
        } else if (key == "BBX") {
            words >> glyph.width >> glyph.height >> glyph.x >> glyph.y;
        } else if (key == "BITMAP") {
            // The rows are taken from the stream here, so hexadecimal text isn't looked up as a
            // keyword. The height comes from the BBX line, which has to stand before BITMAP. It is
            // tested before getline, so the line after the last row is left for the outer loop.
            for (int r = 0; r < glyph.height && std::getline(in, line); ++r) {
                glyph.rows.push_back(line);
            }
        } else if (key == "ENDCHAR" && code >= 0) {
            font.glyphs[static_cast<char32_t>(code)] = glyph;
        }
    }
    return font;
}

// What vux text must draw: each glyph's BDF bits at the pen, each line's
// baseline the ascent below its top, lines ascent + descent apart.
render::MonoImage Reference(const ReferenceFont& font, const std::u32string& text, int x, int y) {
    // The size of the screen, whatever the text needs; what falls outside is dropped further down.
    render::MonoImage image(screen::kWidth, screen::kHeight);
    int pen = x;
    int top = y;
    for (const char32_t c : text) {
        if (c == U'\n') {
            // A new line starts under the first character at x, not at the left edge of the
            // screen.
            pen = x;
            top += font.ascent + font.descent;
            continue;
        }
        auto found = font.glyphs.find(c);
        // A character the font lacks is looked up again as the default character. If that fails
        // too it is skipped without moving the pen, so its neighbours close up.
        if (found == font.glyphs.end() && font.defaultChar) {
            found = font.glyphs.find(static_cast<char32_t>(*font.defaultChar));
        }
        if (found == font.glyphs.end()) {
            continue;
        }
        const ReferenceGlyph& g = found->second;
        // BDF measures upwards from the baseline and the screen downwards from the top. With an
        // ascent of 11 and a box 13 high whose y is -2, the box starts at top + 11 - (-2 + 13) =
        // top, and its last two rows lie below the baseline.
        const int bitmapTop = top + font.ascent - (g.y + g.height);
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = pen + g.x + gx;
                const int py = bitmapTop + gy;
                // Pixels off the screen are left out one by one, so a glyph cut by an edge still
                // shows the part that fits.
                if (g.Black(gx, gy) && px >= 0 && py >= 0 && px < image.width &&
                    py < image.height) {
                    image.SetBlack(px, py, true);
                }
            }
        }
        // The advance counts even when the whole glyph was off the screen or had no black pixel,
        // as with a space.
        pen += g.advance;
    }
    return image;
}

// Starts from a screen of zeros and copies at most its size: short data leaves the rest blank, and
// extra bytes are ignored.
render::MonoImage ScreenOf(const Bytes& bytes) {
    screen::ScreenBytes screenBytes{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), screenBytes.size()), screenBytes.begin());
    return render::FromScreen(screenBytes);
}

// Pictures are compared as text, so that a failed check prints both drawings row by row.
std::string Drawn(const render::MonoImage& image) {
    std::string text;
    for (const std::string& row : render::AsciiRows(image)) {
        text += row + "\n";
    }
    return text;
}

// The BDF pcf2bdf makes of a PCF font (gzip-compressed or not).
std::string Pcf2Bdf(const TempDir& dir, const std::string& pcf) {
    // The whole file name is kept, as in "6x13.pcf.gz.bdf", so several fonts can be converted in
    // one folder without overwriting each other.
    const std::string bdf = dir.File(std::filesystem::path(pcf).filename().string() + ".bdf");
    // The quotes let the shell take paths with spaces; a path with a single quote in it would end
    // them early.
    const std::string command = "pcf2bdf -o '" + bdf + "' '" + pcf + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const Bytes bytes = ReadBytes(bdf);
    return {bytes.begin(), bytes.end()};
}

// Each test gets a fixture of its own, and with it a fresh folder. A skip in SetUp also keeps the
// test body from running, so without pcf2bdf none of these tests runs.
class Fonts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v pcf2bdf > /dev/null") != 0) {
            GTEST_SKIP() << "pcf2bdf is not installed; the references are not made";
        }
    }

    // vux text on a screen file, read back.
    render::MonoImage Text(const std::string& text, const std::vector<std::string>& options) {
        // Every call writes the same file again. The picture is returned by value, so results of
        // earlier calls stay usable.
        const std::string out = dir_.File("text.bit");
        std::vector<std::string> args = {"text", text};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"-o", out});
        const VuxResult result = Vux(args);
        EXPECT_EQ(result.status, 0) << result.err;
        // Kept for tests that look at the warnings; it holds the latest call only, so read it
        // before calling Text again.
        last_ = result;
        return ScreenOf(ReadBytes(out));
    }

    TempDir dir_;
    VuxResult last_;
};

// Each font is drawn three ways: by Reference from the BDF that pcf2bdf made, by vux from the PCF,
// and by vux from that BDF. If only one of the last two is wrong, the fault lies in the reader of
// that format.
TEST_F(Fonts, PcfAndBdfDrawTheGlyphsOfTheFontFile) {
    for (const std::string& pcf : {kFixed, kUnifont, kTerminusBold, kSpleen}) {
        SKIP_WITHOUT(pcf);
        SCOPED_TRACE(pcf);
        const std::string bdfText = Pcf2Bdf(dir_, pcf);
        const std::string bdf = dir_.Write("font.bdf", Bytes(bdfText.begin(), bdfText.end()));
        const ReferenceFont reference = ParseBdf(bdfText);
        // Two lines, placed with --at, beyond ASCII on the second.
        const std::u32string text = U"Hi, {Wg}!\n\u00e9t\u00e9 \u00b1 2";
        const render::MonoImage expected = Reference(reference, text, 3, 2);
        // The same text as the reference gets, but with a backslash and an 'n' in place of the
        // newline: vux text takes that pair as a line break.
        const std::string given = "Hi, {Wg}!\\n\u00e9t\u00e9 \u00b1 2";
        EXPECT_EQ(Drawn(Text(given, {"--font", pcf, "--at", "3,2"})), Drawn(expected));
        EXPECT_EQ(Drawn(Text(given, {"--font", bdf, "--at", "3,2"})), Drawn(expected));
    }
}

// No reference is computed here. The outline font at 12 and 16 pixels must give the same pixels as
// the bitmap font of that size, both drawn by vux.
TEST_F(Fonts, TerminusTtfAtItsSizesIsTheTerminusBitmapFont) {
    SKIP_WITHOUT(kTerminusTtf);
    // Its OpenType bitmap font (fonts-terminus-otb) is too, at the strike
    // nearest the size asked.
    const std::string otb = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
    for (const int size : {12, 16}) {
        SCOPED_TRACE(size);
        const std::string bitmap = kMisc + "ter-u" + std::to_string(size) + "n_unicode.pcf.gz";
        SKIP_WITHOUT(bitmap);
        // Printable ASCII, two lines of ten at a time, but '~', which
        // Terminus TTF 4.46 draws higher than the bitmap fonts of 4.48 do.
        for (int first = ' '; first < '~'; first += 20) {
            std::string text;
            // The groups start at 32, 52, 72, 92 and 112. The last is shorter, since it stops
            // before '~' at 126.
            for (int c = first; c < first + 20 && c < '~'; ++c) {
                // The line break goes in before the eleventh character of a group, again as a
                // backslash and an 'n'.
                text += c == first + 10 ? "\\n" : "";
                text += static_cast<char>(c);
            }
            SCOPED_TRACE(text);
            const std::string bitmapDrawn = Drawn(Text(text, {"--font", bitmap}));
            EXPECT_EQ(
                Drawn(Text(text, {"--font", kTerminusTtf, "--font-size", std::to_string(size)})),
                bitmapDrawn);
            // The OpenType bitmap font is a package of its own, so its absence only leaves out
            // this check. Asking for 13 or 17 must pick the 12 or 16 strike as the nearest.
            if (std::filesystem::exists(otb)) {
                EXPECT_EQ(
                    Drawn(Text(text, {"--font", otb, "--font-size", std::to_string(size + 1)})),
                    bitmapDrawn);
            }
        }
    }
}

TEST_F(Fonts, ACharacterTheFontLacksIsItsDefaultOrLeftOutWithOneWarning) {
    SKIP_WITHOUT(kLatin1);
    const std::string bdfText = Pcf2Bdf(dir_, kLatin1);
    ReferenceFont reference = ParseBdf(bdfText);
    // The first half depends on a default character; without one the euro would be left out, and a
    // different case would be tested.
    ASSERT_TRUE(reference.defaultChar);
    // The euro sign is not in ISO 8859-1: the default character is drawn.
    const render::MonoImage withDefault = Text("A\u20acB\u20ac", {"--font", kLatin1});
    // Reference makes the same replacement, so each euro must appear as the default glyph, with
    // that glyph's advance. Nothing is missing from the drawing then, so there is no warning.
    EXPECT_EQ(Drawn(withDefault), Drawn(Reference(reference, U"A\u20acB\u20ac", 0, 0)));
    EXPECT_EQ(last_.err, "");

    // The same font without a default character: left out, named once.
    std::string noDefault;
    std::istringstream lines(bdfText);
    for (std::string line; std::getline(lines, line);) {
        // Copies every line except those that begin with DEFAULT_CHAR. getline removes the line
        // ends, so they are put back.
        if (line.rfind("DEFAULT_CHAR", 0) != 0) {
            noDefault += line + "\n";
        }
    }
    const std::string font = dir_.Write("nodefault.bdf", Bytes(noDefault.begin(), noDefault.end()));
    // The parsed font has to lose its default character as well, to stay the same font as the file
    // just written.
    reference.defaultChar.reset();
    const render::MonoImage leftOut = Text("A\u20acB\u20ac", {"--font", font});
    // Plain "AB" is the reference: the missing characters leave no gap, so B follows A directly.
    EXPECT_EQ(Drawn(leftOut), Drawn(Reference(reference, U"AB", 0, 0)));
    // The text has two euro signs and the warning comes once. It is no failure either, as Text
    // expects a status of 0.
    EXPECT_EQ(last_.err, "vux: " + font + ": the font has no '\u20ac' (U+20AC); it is left out\n");
}

TEST_F(Fonts, ATextOverAPictureAndInOtherFormats) {
    SKIP_WITHOUT(kFixed);
    const ReferenceFont reference = ParseBdf(Pcf2Bdf(dir_, kFixed));
    // On a black picture, the text inverted: white on black is what --invert
    // makes of black on white.
    const std::string black =
        dir_.Write("black.bmp", Bmp24(96, 48, [](int, int) { return vcl::clBlack; }));
    const render::MonoImage over = Text("Menu", {"--font", kFixed, "--over", black});
    // Black text on black leaves every pixel black, so a single white one means that --over paints
    // a background behind the letters. ASSERT stops at the first, instead of reporting up to 4608
    // of them.
    for (const std::uint8_t pixel : over.black) {
        ASSERT_EQ(pixel, 1) << "the text is black on black";
    }
    render::MonoImage inverted = Reference(reference, U"Menu", 5, 5);
    // Flips the whole picture, background included, since --invert applies to the screen and not
    // just to the letters.
    for (std::uint8_t& pixel : inverted.black) {
        pixel = pixel != 0 ? 0 : 1;
    }
    EXPECT_EQ(Drawn(Text("Menu", {"--font", kFixed, "--at", "5,5", "--invert"})), Drawn(inverted));
    // The same pixels as PBM at another size.
    const std::string pbm = dir_.File("text.pbm");
    ASSERT_EQ(
        Vux({"text", "Menu", "--font", kFixed, "--size", "40x16", "--to", "pbm", "-o", pbm}).status,
        0);
    const Bytes bytes = ReadBytes(pbm);
    // The header of a binary PBM, nine bytes here; the pixels start right after its last newline.
    const std::string header = "P4\n40 16\n";
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);
    // This reference is a full screen, of which only the top left 40 x 16 pixels are compared.
    // "Menu" at 0,0 fits within them.
    const render::MonoImage expected = Reference(reference, U"Menu", 0, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            // A row of 40 pixels takes 5 bytes, with the leftmost pixel in the highest bit and 1
            // for black. Pixel (10, 2) is in byte 2 * 5 + 1 = 11 after the header, shifted right
            // by 7 - 2 = 5.
            const std::uint8_t byte =
                bytes[header.size() + static_cast<std::size_t>(y * 5 + x / 8)];
            EXPECT_EQ((byte >> (7 - x % 8) & 1) != 0, expected.Black(x, y)) << x << "," << y;
        }
    }
}

// A program drawing with Adafruit GFX's glyph loop (drawChar of
// Adafruit_GFX.cpp and write()'s newline), from a header vux font wrote.
constexpr const char* kGfxProgram = R"(#include <stdint.h>
#include <stdio.h>
#define PROGMEM
typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;
typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;
#include "font.h"
static uint8_t screen[48][96];
static void drawPixel(int x, int y) { if (x >= 0 && y >= 0 && x < 96 && y < 48) screen[y][x] = 1; }
static void drawChar(int x, int y, unsigned char c, const GFXfont *f) {
    c -= (uint8_t)f->first;
    const GFXglyph *glyph = f->glyph + c;
    const uint8_t *bitmap = f->bitmap;
    uint16_t bo = glyph->bitmapOffset;
    uint8_t w = glyph->width, h = glyph->height, xx, yy, bits = 0, bit = 0;
    int8_t xo = glyph->xOffset, yo = glyph->yOffset;
    for (yy = 0; yy < h; yy++) {
        for (xx = 0; xx < w; xx++) {
            if (!(bit++ & 7)) bits = bitmap[bo++];
            if (bits & 0x80) drawPixel(x + xo + xx, y + yo + yy);
            bits <<= 1;
        }
    }
}
int main(int argc, char **argv) {
    const GFXfont *f = &FONTNAME;
    int cursor_x = 2, cursor_y = 1 + ASCENT; /* the first line's top at 1 */
    for (const char *p = argv[1]; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c == '\n') { cursor_x = 2; cursor_y += f->yAdvance; continue; }
        if (c < f->first || c > f->last) continue;
        drawChar(cursor_x, cursor_y, c, f);
        cursor_x += f->glyph[c - f->first].xAdvance;
    }
    for (int page = 0; page < 6; ++page)
        for (int x = 0; x < 96; ++x) {
            int byte = 0;
            for (int k = 0; k < 8; ++k) byte |= screen[page * 8 + k][x] << k;
            putchar(byte);
        }
    return argc > 2;
}
)";

// The written header is compiled into the small program above, which draws with the library's own
// glyph loop. Its output must equal what vux text draws from the original font, so offsets,
// advances and the line height in the header are all put to use.
TEST_F(Fonts, AdafruitGfxDrawsTheFontAsVuxTextDoes) {
    if (std::system("command -v gcc > /dev/null") != 0) {
        GTEST_SKIP() << "gcc is not installed; the drawing loop is not built";
    }
    // The ascent is handed over separately because the GFXfont struct has no field for it, only
    // the distance between lines. The program needs it to find the first baseline.
    struct Case {
        std::string font;
        std::vector<std::string> size;
        int ascent;
    };
    for (const Case& c : {Case{kTerminusBold, {}, 12}, Case{kDejaVu, {"--font-size", "13"}, 13}}) {
        SKIP_WITHOUT(c.font);
        SCOPED_TRACE(c.font);
        std::vector<std::string> args = {"font",   c.font, "--to", "gfx",
                                         "--name", "Font", "-o",   dir_.File("font.h")};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const VuxResult written = Vux(args);
        ASSERT_EQ(written.status, 0) << written.err;
        // The program includes "font.h" by its bare name, hence the cd. -Werror turns any warning
        // about the written header into a failure. Its text has a real newline between the quotes,
        // since the loop looks for that character, while vux text below gets a backslash and an
        // 'n'.
        const std::string command =
            "cd '" + dir_.Path().string() + "' && gcc -std=c99 -Wall -Werror -DFONTNAME=Font" +
            " -DASCENT=" + std::to_string(c.ascent) + " program.c -o program && ./program '" +
            "Gfx: {42}\nyes' > gfx.bit";
        // The unnamed stream is closed at the end of this statement, so the source is fully on
        // disk before gcc reads it.
        std::ofstream(dir_.File("program.c")) << kGfxProgram;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The same place as in the program, where cursor_x starts at 2 and the top of the first
        // line is at 1.
        std::vector<std::string> options = {"--font", c.font, "--at", "2,1"};
        options.insert(options.end(), c.size.begin(), c.size.end());
        const render::MonoImage text = Text("Gfx: {42}\\nyes", options);
        // The program prints its screen page by page with the lowest bit on top, the layout of a
        // .bit file, so ScreenOf can read it.
        EXPECT_EQ(Drawn(ScreenOf(ReadBytes(dir_.File("gfx.bit")))), Drawn(text));
    }
}

// A font written as BDF and read again must draw the same as its source. What is compared is the
// drawing, not the file.
TEST_F(Fonts, BdfWrittenReadsBackToTheSamePixels) {
    // A bitmap font, and an outline font at a size that becomes a bitmap font.
    struct Case {
        std::string font;
        std::vector<std::string> size;
    };
    for (const Case& c : {Case{kUnifont, {}}, Case{kDejaVu, {"--font-size", "11"}}}) {
        SKIP_WITHOUT(c.font);
        SCOPED_TRACE(c.font);
        const std::string bdf = dir_.File("written.bdf");
        // The ranges mix decimal, hexadecimal and a single code point. They have to cover every
        // character of the text below, or the written font would lack some that the original has.
        std::vector<std::string> args = {
            "font", c.font, "--to", "bdf", "--chars", "32-126,0xE0-0xFF,0x263A", "-o", bdf};
        args.insert(args.end(), c.size.begin(), c.size.end());
        ASSERT_EQ(Vux(args).status, 0);
        std::vector<std::string> original = {"--font", c.font, "--at", "1,3"};
        // Only the source font gets the size. The written BDF is already a bitmap font at that
        // size, so it is drawn without the option.
        original.insert(original.end(), c.size.begin(), c.size.end());
        const std::string text = "Round trip\\n\u00e0 \u00ff \u263a";
        EXPECT_EQ(Drawn(Text(text, {"--font", bdf, "--at", "1,3"})), Drawn(Text(text, original)));
        if (std::system("command -v bdftopcf > /dev/null") == 0) {
            // Another tool takes it too.
            const std::string command =
                "bdftopcf -o '" + dir_.File("written.pcf") + "' '" + bdf + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
    }
}

// Each broken file must end in status 1 and one message that names it, with no output written. The
// files fail at different depths, from not being a font at all to a glyph cut short.
TEST_F(Fonts, FilesThatAreNoFontAreRefusedWithOneMessage) {
    SKIP_WITHOUT(kFixed);
    const Bytes fixed = ReadBytes(kFixed);
    Bytes damaged = fixed;
    // Flipping bits with XOR is sure to change the byte, whatever it was, while the length and the
    // gzip header stay intact.
    damaged[damaged.size() / 2] ^= 0x55;  // the checksum no longer holds
    Bytes cut(fixed.begin(), fixed.begin() + static_cast<long>(fixed.size() / 2));
    // The glyph announces four rows and the text ends after two, without ENDCHAR or ENDFONT.
    const std::string bdf =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 0\nCHARS 1\nSTARTCHAR a\n"
        "ENCODING 97\nBBX 4 4 0 0\nBITMAP\nF0\nF0\n";
    // Claims 99999999 glyphs in a file of a few lines. The count has to be refused with the
    // message for exhausted resources, not believed.
    const std::string huge = "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 0\nCHARS 99999999\n";
    struct Case {
        std::string name;
        Bytes bytes;
        std::string message;
    };
    // The kind is told by the content, not by the name: text.ttf has a known extension but is
    // called no font at all. pcf.pcf has the right first four bytes and then claims 200 tables
    // that aren't there; ttf.ttf begins as TrueType with one table and stops.
    const std::vector<Case> cases = {
        {"damaged.pcf.gz", damaged, "gzip-compressed font is not valid"},
        {"cut.pcf.gz", cut, "gzip-compressed font is not valid"},
        {"short.bdf", Bytes(bdf.begin(), bdf.end()), "BDF font is not valid"},
        {"huge.bdf", Bytes(huge.begin(), huge.end()), "Out of system resources"},
        {"pcf.pcf", Bytes{1, 'f', 'c', 'p', 200, 0, 0, 0}, "PCF font is not valid"},
        {"ttf.ttf", Bytes{0, 1, 0, 0, 0, 1}, "TrueType font is not valid"},
        {"text.ttf", Bytes{'h', 'e', 'l', 'l', 'o'},
         "Not a font vux reads (BDF, PCF, .pcf.gz, TrueType .ttf, OpenType .otf or .otb)"},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.Write(c.name, c.bytes);
        const VuxResult result = Vux({"text", "A", "--font", path, "-o", dir_.File("out.bit")});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, "vux: " + path + ": " + c.message + "\n") << c.name;
        // All cases share one output name, so a file left by any of them would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(dir_.File("out.bit"))) << c.name;
    }
    const std::string spleen = "/usr/share/fonts/opentype/spleen/spleen-8x16.otf";
    // This font isn't needed for the rest, so a plain check replaces SKIP_WITHOUT, which would
    // mark the whole test as skipped.
    if (std::filesystem::exists(spleen)) {
        EXPECT_EQ(Vux({"info", spleen}).err,
                  "vux: " + spleen +
                      ": OpenType fonts with PostScript outlines are not read; choose one with "
                      "TrueType outlines (.ttf)\n");
    }
}

TEST_F(Fonts, AManifestMakesTextOutputsAsVuxTextDoes) {
    SKIP_WITHOUT(kFixed);
    // Copied next to the manifest, because the manifest names the font without a folder and the
    // test doesn't run from there.
    const std::string font = dir_.Write("fixed.pcf.gz", ReadBytes(kFixed));
    // The four backslashes shrink twice: C++ writes two into the file, and TOML reads those as
    // one. So vux gets a backslash and an 'n', as it does on the command line. The second output
    // gives neither a place nor a format.
    const std::string manifest =
        "[[output]]\nfile = \"title.h\"\ntext = \"Menu\\\\nOK\"\n"
        "font = \"fixed.pcf.gz\"\nat = \"2,1\"\nto = \"c\"\n\n"
        "[[output]]\nfile = \"title.bit\"\ntext = \"Menu\"\n"
        "font = \"fixed.pcf.gz\"\n";
    const std::string path = dir_.Write("vux.toml", Bytes(manifest.begin(), manifest.end()));
    const VuxResult built = Vux({"build", path});
    ASSERT_EQ(built.status, 0) << built.err;
    ASSERT_EQ(Vux({"text", "Menu\\nOK", "--font", font, "--at", "2,1", "--to", "c", "-o",
                   dir_.File("direct.h")})
                  .status,
              0);
    const Bytes made = ReadBytes(dir_.File("title.h"));
    const Bytes direct = ReadBytes(dir_.File("direct.h"));
    // The same header but for the names taken from the files.
    std::string madeText(made.begin(), made.end());
    std::string directText(direct.begin(), direct.end());
    // Searches from the start each time; this ends because "title" doesn't contain "direct". The
    // names differ only through title.h and direct.h, in lower and in upper case.
    for (std::size_t at; (at = directText.find("direct")) != std::string::npos;) {
        directText.replace(at, 6, "title");
    }
    for (std::size_t at; (at = directText.find("DIRECT")) != std::string::npos;) {
        directText.replace(at, 6, "TITLE");
    }
    EXPECT_EQ(madeText, directText);
    // Without "at" the text starts at 0,0, and the .bit output is compared with the reference
    // computed from the font.
    EXPECT_EQ(Drawn(ScreenOf(ReadBytes(dir_.File("title.bit")))),
              Drawn(Reference(ParseBdf(Pcf2Bdf(dir_, kFixed)), U"Menu", 0, 0)));
    // Run right after the build, so the outputs are up to date and the check has nothing to
    // report.
    EXPECT_EQ(Vux({"build", path, "--check"}).status, 0) << "nothing changed";
}

// Follows a font through the other commands: what info tells, how show lays out the glyphs, and
// whether the C arrays vux font writes can be read back as pictures.
TEST_F(Fonts, InfoShowAndTheCCells) {
    SKIP_WITHOUT(kUnifont);
    // The glyph count belongs to the installed Unifont, so another release of the font may need a
    // new number here. The 16 pixels between lines are the ascent of 14 and the descent of 2.
    EXPECT_EQ(Vux({"info", kUnifont}).out,
              kUnifont +
                  "\n  kind: PCF bitmap font (gzip-compressed)\n  name: Unifont\n"
                  "  size: 16 pixels; ascent 14, descent 2: lines 16 pixels apart\n"
                  "  encoding: ISO10646-1\n  glyphs: 57086, 57086 of them for characters\n"
                  "  missing characters: drawn as the font's default character\n");
    // show draws the characters asked for in cells of the largest advance.
    const VuxResult shown = Vux({"show", kFixed, "--chars", "65-66", "--ascii"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Thirteen dashes: 6 columns for each of the two characters and one between them.
    EXPECT_EQ(shown.out.substr(0, 15), "+-------------+");  // two cells of 6 + 1
    // The C cells read back as pictures: each glyph's cell, named by its code point.
    const std::string header = dir_.File("cells.h");
    ASSERT_EQ(
        Vux({"font", kFixed, "--to", "c", "--chars", "65-66", "--name", "fixed", "-o", header})
            .status,
        0);
    // 65 is 0x41, so the array for 'A' is the given name followed by that code point in four
    // hexadecimal digits.
    const VuxResult cell = Vux({"show", header, "--array", "fixed_0041", "--ascii"});
    ASSERT_EQ(cell.status, 0) << cell.err;
    const ReferenceFont reference = ParseBdf(Pcf2Bdf(dir_, kFixed));
    // Shown as a screen: the cell at its top-left.
    const render::MonoImage a = Reference(reference, U"A", 0, 0);
    std::istringstream lines(cell.out);
    std::string line;
    std::getline(lines, line);  // the frame
    // The cell is 13 rows high, the line height of this font, and the rows follow the frame line
    // read above.
    for (int y = 0; y < 13 && std::getline(lines, line); ++y) {
        // Eight columns are compared although the glyph advances by six: the last two must be
        // blank, which shows that the cell is filled up to a whole byte. The index starts at 1 to
        // step over the frame on the left.
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(line[static_cast<std::size_t>(1 + x)], x < 6 && a.Black(x, y) ? '#' : '.')
                << x << "," << y;
        }
    }
}

}  // namespace

// --chars: code points once each, in order, however the ranges are written
// or overlap, and at the cost of what they name (the parse runs for every
// command line vux build reads).
TEST(CharRanges, GiveEachCodePointOnceInOrder) {
    using Points = std::vector<char32_t>;
    // No value means that the text is refused. The third row overlaps three ranges in three
    // notations and still gives each point once. A reversed range is refused rather than turned
    // round, a trailing comma counts as an empty range, and 0x110000 is one past the last code
    // point.
    const struct {
        const char* text;
        std::optional<Points> points;
    } cases[] = {
        {"65", Points{65}},
        {"67-69,65", Points{65, 67, 68, 69}},
        {"65-70,66-68,0x41-U+42", Points{65, 66, 67, 68, 69, 70}},
        {"0x10FFFE-0x10FFFF", Points{0x10FFFE, 0x10FFFF}},
        {"70-65", std::nullopt},
        {"65,", std::nullopt},
        {"0x110000", std::nullopt},
        {"a-z", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::ParseCharRanges(c.text), c.points) << c.text;
    }
    // The full range from 0 to 0x10FFFF has 0x110000 entries, 1114112, both ends included. Only
    // the size is compared here.
    EXPECT_EQ(formats::ParseCharRanges("0-0x10FFFF")->size(), 0x110000u);
}
