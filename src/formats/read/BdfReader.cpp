/*
 * Parses a whole BDF font while its object is being built, then serves glyphs from memory. Lines
 * cuts the bytes into lines and words; BdfFont::Read walks the keywords up to ENDFONT, handing
 * properties to ReadProperties and each character to ReadGlyph, which appends to glyphs_. Codes
 * are gathered in a local map first, since the charset that turns them into code points comes from
 * the properties; Finish does that last. After construction the class only looks up indexes into
 * glyphs_. Malformed input ends the parse with a raise, so no half-read font comes out.
 */
#include "formats/read/BdfReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/Charsets.h"
#include "formats/read/FontLimits.h"
#include "formats/read/FontNames.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// Being noreturn, it lets callers use a value right after the check that calls it, with no further
// branch.
[[noreturn]] void Invalid() {
    vcl::Raise(vcl::ReaderFault::InvalidFont, "BDF");
}

// The file a line at a time, each split into words at spaces and tabs.
class Lines {
  public:
    // Nothing is copied: every line and word is a view into these bytes, so they must outlive this
    // object, and whatever is to last longer has to be copied into a string.
    explicit Lines(std::span<const std::uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    // The next line that is not blank nor a COMMENT; false at the end.
    bool Next() {
        while (at_ < text_.size()) {
            // With no newline left, find gives npos and min turns it into the text's size, so a
            // last line without a line end is still read. at_ then passes the size, which ends the
            // loop on the following call.
            const std::size_t end = std::min(text_.find('\n', at_), text_.size());
            line_ = text_.substr(at_, end - at_);
            at_ = end + 1;
            // Files with CR LF line ends leave the CR here; kept, it would stick to the last word
            // and make Number refuse it.
            if (!line_.empty() && line_.back() == '\r') {
                line_.remove_suffix(1);
            }
            Split();
            if (!words_.empty() && words_.front() != "COMMENT") {
                return true;
            }
        }
        return false;
    }

    // The next line, which must be there.
    void Expect() {
        if (!Next()) {
            Invalid();
        }
    }

    // Needs a Next that returned true: only then is there sure to be a first word.
    std::string_view Keyword() const { return words_.front(); }
    std::size_t Count() const { return words_.size(); }
    // The text after the keyword, as it stands.
    std::string_view Rest() const {
        // Only blanks can stand before the first word, so the first match of its text in the line
        // is the word itself.
        const std::size_t start = line_.find(words_.front()) + words_.front().size();
        std::string_view rest = line_.substr(std::min(start, line_.size()));
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
            rest.remove_prefix(1);
        }
        return rest;
    }
    // Words count from 0 with the keyword as 0, so in "DWIDTH 8 0" Number(1) is 8. A missing word,
    // a value beyond int and a word with anything after its digits, such as "8x", are all invalid.
    int Number(std::size_t word) const {
        if (word >= words_.size()) {
            Invalid();
        }
        const std::string_view text = words_[word];
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            Invalid();
        }
        return value;
    }
    std::string_view Word(std::size_t word) const {
        if (word >= words_.size()) {
            Invalid();
        }
        return words_[word];
    }

  private:
    // Runs of blanks count as one separator, so no empty word is ever stored; a line of blanks
    // gives none, and Next passes over it.
    void Split() {
        words_.clear();
        std::size_t i = 0;
        while (i < line_.size()) {
            while (i < line_.size() && (line_[i] == ' ' || line_[i] == '\t')) {
                ++i;
            }
            const std::size_t start = i;
            while (i < line_.size() && line_[i] != ' ' && line_[i] != '\t') {
                ++i;
            }
            if (i > start) {
                words_.push_back(line_.substr(start, i - start));
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string_view line_;
    std::vector<std::string_view> words_;
};

// A property's value: a quoted string without its quotes, or the word.
std::string PropertyValue(std::string_view rest) {
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    // Inside, a doubled quote becomes one: "say ""hi""" gives say "hi".
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        std::string value;
        rest = rest.substr(1, rest.size() - 2);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            value += rest[i];
            if (rest[i] == '"' && i + 1 < rest.size() && rest[i + 1] == '"') {
                ++i;  // "" stands for one quote
            }
        }
        return value;
    }
    return std::string(rest);
}

// The two refusals differ: a negative side is a malformed file, while one beyond the cap is a file
// too large to take. Both come before any bitmap of that size is allocated.
void CheckSide(int side) {
    if (side < 0) {
        Invalid();
    }
    if (side > font_limits::kMaxGlyphSide) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
}

class BdfFont : public Font {
  public:
    explicit BdfFont(std::span<const std::uint8_t> bytes) { Read(bytes); }

    std::vector<char32_t> CodePoints() const override {
        std::vector<char32_t> points;
        points.reserve(byCodePoint_.size());
        for (const auto& [point, index] : byCodePoint_) {
            points.push_back(point);
        }
        // The map has no order of its own; sorting gives the same ascending list each time.
        std::sort(points.begin(), points.end());
        return points;
    }

  protected:
    std::optional<std::uint32_t> GlyphIndex(char32_t codePoint) const override {
        // Answers nothing for a character the font lacks; the default glyph is not put in its
        // place here.
        const auto found = byCodePoint_.find(codePoint);
        return found == byCodePoint_.end() ? std::nullopt
                                           : std::optional<std::uint32_t>(found->second);
    }
    // The index is not checked, so it must come from GlyphIndex or defaultGlyph_. The pointer
    // stays good for the font's life, since glyphs_ no longer changes once the constructor is
    // done.
    const Glyph* GlyphAt(std::uint32_t index) override { return &glyphs_[index]; }

  private:
    struct Box {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
    };

    // A glyph's box, whose bitmap is allocated, within the caps; the font's
    // box, which only gives defaults, within sane bounds.
    static Box ReadBox(const Lines& lines, bool glyph = true) {
        // The four words after the keyword are width, height, x and y offset; braces evaluate them
        // in that order, and a missing one is invalid.
        Box box{lines.Number(1), lines.Number(2), lines.Number(3), lines.Number(4)};
        if (glyph) {
            CheckSide(box.width);
            CheckSide(box.height);
        } else if (box.width < 0 || box.height < 0 || box.width > kMostFontBox ||
                   box.height > kMostFontBox || std::abs(box.x) > kMostFontBox ||
                   std::abs(box.y) > kMostFontBox) {
            Invalid();
        }
        return box;
    }
    static constexpr int kMostFontBox = 1 << 20;

    void Read(std::span<const std::uint8_t> bytes) {
        Lines lines(bytes);
        // Comments and blank lines may come before STARTFONT, since Next passes over them, but no
        // other keyword may.
        if (!lines.Next() || lines.Keyword() != "STARTFONT") {
            Invalid();
        }
        info_.kind = FontKind::Bdf;
        std::optional<Box> fontBox;
        std::optional<int> fontWidth;  // the font's DWIDTH, for glyphs without one
        XProperties properties;
        std::unordered_map<std::uint32_t, std::uint32_t> byCode;
        int size = 0;
        for (;;) {
            // A file that stops before ENDFONT is invalid, however much was read. Keywords that
            // match no branch below are passed over.
            lines.Expect();
            const std::string_view key = lines.Keyword();
            if (key == "ENDFONT") {
                break;
            }
            if (key == "SIZE") {
                size = lines.Number(1);
            } else if (key == "FONTBOUNDINGBOX") {
                fontBox = ReadBox(lines, false);
            } else if (key == "DWIDTH") {
                // Glyphs receive this value as it stands when they are read, so it serves only
                // those that come after it.
                fontWidth = lines.Number(1);
            } else if (key == "FONT") {
                properties.values.emplace("FONT", std::string(lines.Rest()));
            } else if (key == "STARTPROPERTIES") {
                ReadProperties(lines, properties);
            } else if (key == "CHARS") {
                // The count is a hint for the reservation and is not compared with the glyphs that
                // follow. A file of 3200 bytes reserves at most 101 places, whatever its CHARS
                // says.
                const int count = lines.Number(1);
                if (count < 0) {
                    Invalid();
                }
                if (static_cast<std::uint32_t>(count) > font_limits::kMaxGlyphs) {
                    vcl::Raise(vcl::ReaderFault::TooLarge);
                }
                // Reserve no more than the file could hold: a glyph takes some
                // tens of bytes of text at least.
                glyphs_.reserve(
                    std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size() / 32 + 1));
            } else if (key == "STARTCHAR") {
                // The cap is tested again for each glyph, because the file may hold more of them
                // than CHARS announced.
                if (glyphs_.size() >= font_limits::kMaxGlyphs) {
                    vcl::Raise(vcl::ReaderFault::TooLarge);
                }
                const std::optional<std::uint32_t> code = ReadGlyph(lines, fontWidth);
                if (code) {
                    // ReadGlyph has just appended the glyph, so its index is the last one. When
                    // two glyphs share a code, emplace keeps the first; the second stays in
                    // glyphs_ without an entry here.
                    byCode.emplace(*code, static_cast<std::uint32_t>(glyphs_.size() - 1));
                }
            }
        }
        // The box is required even when the properties give ascent and descent, as Finish takes it
        // for their defaults.
        if (!fontBox) {
            Invalid();
        }
        Finish(properties, byCode, *fontBox, size);
    }

    static void ReadProperties(Lines& lines, XProperties& properties) {
        for (;;) {
            lines.Expect();
            // The number on the STARTPROPERTIES line is not used; only ENDPROPERTIES ends the
            // list, and the file's end before it is invalid.
            if (lines.Keyword() == "ENDPROPERTIES") {
                return;
            }
            properties.values.emplace(std::string(lines.Keyword()), PropertyValue(lines.Rest()));
        }
    }

    // Reads one glyph from STARTCHAR to ENDCHAR; its code, when it has a
    // standard one.
    std::optional<std::uint32_t> ReadGlyph(Lines& lines, std::optional<int> fontWidth) {
        std::optional<std::uint32_t> code;
        std::optional<int> width = fontWidth;
        std::optional<Box> box;
        Glyph glyph;
        for (;;) {
            lines.Expect();
            const std::string_view key = lines.Keyword();
            if (key == "ENDCHAR") {
                break;
            }
            if (key == "ENCODING") {
                const int value = lines.Number(1);
                // -1 is a glyph outside the standard encoding.
                code = value >= 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(value))
                                  : std::nullopt;
            } else if (key == "DWIDTH") {
                width = lines.Number(1);
            } else if (key == "BBX") {
                box = ReadBox(lines);
            } else if (key == "BITMAP") {
                // BITMAP lines do not tell their own size, so BBX has to come first.
                if (!box) {
                    Invalid();
                }
                glyph.bitmap = ReadBitmap(lines, box->width, box->height);
            }
        }
        if (!box) {
            Invalid();
        }
        // This also catches a second BBX after the bitmap that changes the size: the glyph turns
        // blank rather than keeping a bitmap that disagrees with its box.
        if (glyph.bitmap.width != box->width || glyph.bitmap.height != box->height) {
            glyph.bitmap = render::MonoImage(box->width, box->height);  // BITMAP left out: blank
        }
        // The advance is the glyph's own DWIDTH, else the font's, else the width of its box.
        glyph.advance = width.value_or(box->width);
        glyph.left = box->x;
        // The box's y is its bottom edge relative to the baseline, counted upwards, so adding the
        // height gives the top edge: "BBX 8 16 0 -4" puts the top 12 above the baseline and leaves
        // 4 rows below.
        glyph.top = box->y + box->height;
        glyphs_.push_back(std::move(glyph));
        return code;
    }

    // h lines of hexadecimal digits, each at least the digits of w bits.
    static render::MonoImage ReadBitmap(Lines& lines, int width, int height) {
        render::MonoImage bitmap(width, height);
        // Rows are padded to whole bytes, two digits each: a width of 9 needs (9 + 7) / 8 * 2 = 4
        // digits.
        const std::size_t digits = (static_cast<std::size_t>(width) + 7) / 8 * 2;
        for (int y = 0; y < height; ++y) {
            lines.Expect();
            const std::string_view row = lines.Keyword();
            if (lines.Count() != 1 || row.size() < digits) {
                Invalid();
            }
            // Digits beyond the needed ones must still be hexadecimal, but their bits fall outside
            // the width and set nothing.
            for (std::size_t d = 0; d < row.size(); ++d) {
                const int nibble = vcl::HexDigitValue(row[d]);
                if (nibble < 0) {
                    Invalid();
                }
                for (int bit = 0; bit < 4; ++bit) {
                    const std::size_t x = d * 4 + static_cast<std::size_t>(bit);
                    // The highest bit of a digit is its leftmost pixel: an A (1010) as the second
                    // digit blackens x = 4 and x = 6.
                    if (x < static_cast<std::size_t>(width) && (nibble >> (3 - bit) & 1) != 0) {
                        bitmap.SetBlack(static_cast<int>(x), y, true);
                    }
                }
            }
        }
        return bitmap;
    }

    void Finish(const XProperties& properties,
                const std::unordered_map<std::uint32_t, std::uint32_t>& byCode, const Box& box,
                int size) {
        // Without the properties, the font's box stands in: a height of 16 with y = -4 gives
        // ascent 12 and descent 4.
        info_.ascent = properties.Number("FONT_ASCENT").value_or(box.height + box.y);
        info_.descent = properties.Number("FONT_DESCENT").value_or(-box.y);
        // SIZE serves as the pixel size only when PIXEL_SIZE is absent. This call also yields the
        // charset, so it has to come before the codes are translated.
        const Charset charset = ApplyXProperties(
            properties, properties.Number("PIXEL_SIZE").value_or(size), "BDF", info_);
        info_.glyphCount = glyphs_.size();
        for (const auto& [code, index] : byCode) {
            // A glyph whose code has no code point in the charset can't be looked up by character,
            // yet it counts in glyphCount and may still be the default.
            if (const std::optional<char32_t> point = charset.CodePoint(code)) {
                byCodePoint_.emplace(*point, index);
            }
        }
        const int defaultChar = properties.Number("DEFAULT_CHAR").value_or(-1);
        if (defaultChar >= 0) {
            // DEFAULT_CHAR is a code in the font's own encoding, so it is looked up in byCode and
            // not among the code points. One that names no glyph is ignored.
            const auto found = byCode.find(static_cast<std::uint32_t>(defaultChar));
            if (found != byCode.end()) {
                defaultGlyph_ = found->second;
            }
        }
    }

    std::vector<Glyph> glyphs_;
    std::unordered_map<char32_t, std::uint32_t> byCodePoint_;
};

}  // namespace

bool LooksLikeBdf(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kStart = "STARTFONT";
    // The size is compared first, as std::equal reads nine bytes from the second range without
    // checking that it has them. Only the prefix is tested; ReadBdf may still refuse the file.
    return bytes.size() >= kStart.size() && std::equal(kStart.begin(), kStart.end(), bytes.begin());
}

std::unique_ptr<Font> ReadBdf(std::span<const std::uint8_t> bytes) {
    return std::make_unique<BdfFont>(bytes);
}

}  // namespace formats
