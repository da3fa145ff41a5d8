/*
 * Turns the bytes of an sfnt font into a Font drawn at one pixel size, from its outlines or from
 * the one-bit bitmaps it embeds. Read, run once by the constructor, finds the tables, checks their
 * sizes and picks the character map and the bitmap strike; later calls rely on those checks. A
 * character goes through the map to a glyph number, and MakeGlyph tries the strike first and then
 * the outline, gathered in font units and handed to the rasterizer. Table views point into the
 * byte vector the font owns. Damage found in Read mostly refuses the font, while damage met in one
 * glyph costs that glyph alone.
 */
#include "formats/read/TrueTypeReader.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/Font.h"
#include "formats/read/FontBytes.h"
#include "formats/read/FontLimits.h"
#include "formats/read/FontNames.h"
#include "formats/read/OutlineRaster.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// Being noreturn, it lets callers use what they checked without another branch, as where Read
// dereferences the result of a needed table's find.
[[noreturn]] void Invalid() {
    vcl::Raise(vcl::ReaderFault::InvalidFont, "TrueType");
}

// Packs four characters, first one highest, as a big-endian 32-bit read of the file gives them:
// "head" is 0x68656164. The array of five counts the closing null. Going through uint8_t keeps a
// signed char from spreading its sign over the higher bytes.
constexpr std::uint32_t Tag(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

// Read accepts this version and "true" alone; the next two tags are known so that such files are
// refused with a message of their own.
constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kAppleTrueType = Tag("true");
constexpr std::uint32_t kPostScript = Tag("OTTO");
constexpr std::uint32_t kCollection = Tag("ttcf");
// Bounds the table directory, and also the strikes looked at and the index subtables of the chosen
// strike.
constexpr std::uint16_t kMaxTables = 256;
// Coordinates a composite may move its parts to, in font units, beyond
// which they are held: far past any real glyph, and small enough for the
// rasterizer's 64-bit arithmetic.
constexpr std::int32_t kMaxCoordinate = 1 << 16;

// A span of the file, read big-endian as sfnt files are.
class Bytes : public FontBytes {
  public:
    // The empty default lets the table fields exist before Read assigns them.
    explicit Bytes(std::span<const std::uint8_t> bytes = {}) : FontBytes(bytes, true, "TrueType") {}
    // Left implicit, so that what Sub returns can be given back or stored as Bytes directly.
    Bytes(const FontBytes& bytes) : FontBytes(bytes) {}  // a Sub of one
};

// Clamps while still in 64 bits, so the narrowing cannot wrap: 70000 becomes 65536.
std::int32_t Held(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// The character map used: the best Unicode subtable the font has.
class CharacterMap {
  public:
    // A default map has format 0, for which Lookup gives glyph 0 for any character.
    CharacterMap() = default;
    CharacterMap(Bytes table, int format, bool symbol)
        : table_(table), format_(format), symbol_(symbol) {}

    // Glyph 0 means "not mapped". In a symbol font, 'A' (0x41) that is not found directly is
    // looked up again as 0xF041.
    std::uint32_t Glyph(char32_t c) const {
        std::uint32_t glyph = Lookup(c);
        // A symbol font keeps its characters at U+F000 and up.
        if (glyph == 0 && symbol_ && c < 0x100) {
            glyph = Lookup(0xF000 + c);
        }
        return glyph;
    }

    // Every code point mapped to a glyph other than 0.
    std::vector<char32_t> CodePoints(std::uint32_t glyphs) const {
        std::vector<char32_t> points;
        // Asks Lookup about each code point of a range, since a range may hold characters whose
        // glyph is 0 or past the font's count. The cap at 0x10FFFF also keeps the counter from
        // wrapping.
        auto add = [&](std::uint32_t first, std::uint32_t last) {
            last = std::min<std::uint32_t>(last, 0x10FFFF);
            for (std::uint32_t c = first; c <= last && c >= first; ++c) {
                const std::uint32_t glyph = Lookup(c);
                if (glyph != 0 && glyph < glyphs) {
                    // The reverse of the step in Glyph: a symbol font's 0xF041 is listed as 0x41,
                    // the character a text would use.
                    points.push_back(symbol_ && c >= 0xF000 && c < 0xF100 ? c - 0xF000 : c);
                }
            }
        };
        if (format_ == 4) {
            // The field at 6 holds twice the number of segments. Ends start at 14, and starts
            // follow them after two bytes of padding, hence 16 in the start's position.
            const std::size_t segments = table_.U16(6) / 2;
            for (std::size_t s = 0; s < segments; ++s) {
                add(table_.U16(16 + 2 * segments + 2 * s), table_.U16(14 + 2 * s));
            }
        } else if (format_ == 12) {
            const std::uint32_t groups = table_.U32(12);
            for (std::uint32_t g = 0; g < groups; ++g) {
                add(table_.U32(16 + 12 * std::size_t{g}), table_.U32(20 + 12 * std::size_t{g}));
            }
        }
        // Ranges may overlap, and folding can bring 0xF041 onto an 0x41 listed already, so the
        // list is sorted and its duplicates dropped.
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        return points;
    }

  private:
    std::uint32_t Lookup(std::uint32_t c) const {
        if (format_ == 4) {
            return Format4(c);
        }
        if (format_ == 12) {
            return Format12(c);
        }
        return 0;
    }

    std::uint32_t Format4(std::uint32_t c) const {
        // This format has 16-bit characters; a larger value would otherwise be compared with ends
        // it can never be within.
        if (c > 0xFFFF) {
            return 0;
        }
        // Four parallel arrays of 16-bit values, with two bytes of padding after the first. With 2
        // segments, ends are at 14, starts at 20, deltas at 24 and ranges at 28.
        const std::size_t segments = table_.U16(6) / 2;
        const std::size_t ends = 14;
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t ranges = deltas + 2 * segments;
        // The first segment whose end is at or after c.
        std::size_t low = 0;
        std::size_t high = segments;
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (table_.U16(ends + 2 * mid) < c) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        if (low == segments) {
            return 0;
        }
        // The search looked at ends only, so c may still fall in the gap before this segment.
        const std::uint16_t start = table_.U16(starts + 2 * low);
        if (c < start) {
            return 0;
        }
        const std::uint16_t delta = table_.U16(deltas + 2 * low);
        const std::uint16_t range = table_.U16(ranges + 2 * low);
        // Without a range offset the glyph is the character plus delta, modulo 65536, which is how
        // a delta goes downwards: 0x41 with delta 0xFFE4 gives 0x10025, kept as glyph 0x25.
        if (range == 0) {
            return (c + delta) & 0xFFFF;
        }
        // The range offset counts from its own place in the table, not from the table's start.
        // With 2 segments, the first one's range at 28 holding 4, and c three past start, the
        // glyph is read at 28 + 4 + 6 = 38.
        const std::size_t at = ranges + 2 * low + range + 2 * (c - start);
        const std::uint16_t glyph = table_.U16(at);
        // A 0 read here means no glyph and must stay 0; adding delta would turn it into some other
        // glyph.
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }

    std::uint32_t Format12(std::uint32_t c) const {
        const std::uint32_t groups = table_.U32(12);
        // Groups are 12 bytes each from 16 on: first character, last character, glyph of the
        // first.
        table_.Need(16, std::size_t{groups} * 12);
        std::size_t low = 0;
        std::size_t high = groups;
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (table_.U32(20 + 12 * mid) < c) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        if (low == groups) {
            return 0;
        }
        const std::uint32_t start = table_.U32(16 + 12 * low);
        if (c < start) {
            return 0;
        }
        // Glyphs run on with the characters: in a group from 0x1F600 whose first glyph is 500,
        // 0x1F602 is glyph 502.
        return table_.U32(24 + 12 * low) + (c - start);
    }

    Bytes table_;
    int format_ = 0;
    bool symbol_ = false;
};

// UTF-16 big-endian (the Windows names) to UTF-8; unpaired halves become U+FFFD.
std::string FromUtf16(Bytes text) {
    std::string out;
    // Steps over whole 16-bit units; an odd byte at the end is left out.
    for (std::size_t i = 0; i + 1 < text.Size(); i += 2) {
        char32_t c = text.U16(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.Size()) {
            const char32_t low = text.U16(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The extra step of i passes over the low half just used.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A joined pair is 0x10000 or more by now, so only a half without its partner is caught
        // here.
        if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        out += vcl::Utf8Of(c);
    }
    return out;
}

// One font at one size. After the constructor only MakeGlyph and the lookups run, and they read
// the tables without changing them.
class TrueTypeFont : public Font {
  public:
    // The vector is moved into bytes_ first and file_ then views it, which rests on bytes_ being
    // declared before file_. The size is checked and stored before Read, which needs it for the
    // line's height and the choice of strike.
    TrueTypeFont(std::vector<std::uint8_t> bytes, int pixelSize)
        : bytes_(std::move(bytes)), file_(std::span<const std::uint8_t>(bytes_)) {
        if (pixelSize < 1 || pixelSize > font_limits::kMaxPixelSize) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        size_ = pixelSize;
        Read();
    }

    // A fault partway through the map drops the whole list, not just the rest of it.
    std::vector<char32_t> CodePoints() const override {
        try {
            return map_.CodePoints(glyphs_);
        } catch (const vcl::Exception&) {
            return {};
        }
    }

  protected:
    std::optional<std::uint32_t> GlyphIndex(char32_t codePoint) const override {
        std::uint32_t glyph = 0;
        try {
            glyph = map_.Glyph(codePoint);
        } catch (const vcl::Exception&) {
            return std::nullopt;  // a map that points outside itself maps nothing there
        }
        // Glyph 0 is what the map gives for characters it lacks, so it is reported as no glyph.
        // The upper check keeps map entries past the font's count from reaching MakeGlyph.
        if (glyph == 0 || glyph >= glyphs_) {
            return std::nullopt;
        }
        return glyph;
    }

    Glyph MakeGlyph(std::uint32_t index) override {
        // Without outlines there is nothing to fall back on: a glyph missing from the strike comes
        // out as an empty Glyph, with no advance from hmtx.
        if (bitmapOnly_) {
            try {
                return EmbeddedGlyph(index).value_or(Glyph{});
            } catch (const vcl::Exception&) {
                return {};  // a damaged bitmap is left out
            }
        }
        if (strike_) {
            try {
                if (std::optional<Glyph> glyph = EmbeddedGlyph(index)) {
                    return std::move(*glyph);
                }
            } catch (const vcl::Exception&) {
                // A damaged bitmap: the outline is drawn instead.
            }
        }
        Outline outline;
        try {
            // Starts from the identity, 1 << 14 being one in 2.14 fixed point, at depth 0.
            AddOutline(index, outline, 0, {1 << 14, 0, 0, 1 << 14, 0, 0});
        } catch (const vcl::Exception&) {
            // A glyph the file damages is drawn blank, with its advance:
            // the rest of the text still shows.
            outline = {};
        }
        // Advance stays outside the try: Read has checked that hmtx holds the entries it uses. The
        // outline is still in font units, so the rasterizer is given both the units per em and the
        // pixel size.
        return RasterizeOutline(outline, Advance(index), unitsPerEm_, size_);
    }

  private:
    struct Record {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // Order matters here: the table sizes are checked against the counts read from head, maxp and
    // hhea, and the line's measures are set from hhea before ReadStrike may replace them.
    void Read() {
        const std::uint32_t version = file_.U32(0);
        if (version == kPostScript) {
            throw vcl::EInvalidGraphic(kPostScriptOutlines);
        }
        if (version == kCollection) {
            throw vcl::EInvalidGraphic(kFontCollection);
        }
        if (version != kTrueTypeVersion && version != kAppleTrueType) {
            Invalid();
        }
        const std::uint16_t count = file_.U16(4);
        if (count > kMaxTables) {
            Invalid();
        }
        // Walks the directory, 16 bytes a record after a 12-byte header, with the tag first, the
        // offset at 8 and the length at 12. The first record with the tag wins. A missing table
        // ends the reading when needed and gives nothing otherwise.
        auto find = [&](std::uint32_t tag, bool needed) -> std::optional<Bytes> {
            for (std::uint16_t i = 0; i < count; ++i) {
                const std::size_t at = 12 + 16 * std::size_t{i};
                if (file_.U32(at) == tag) {
                    return file_.Sub(file_.U32(at + 8), file_.U32(at + 12));
                }
            }
            if (needed) {
                Invalid();
            }
            return std::nullopt;
        };
        const Bytes head = *find(Tag("head"), true);
        const Bytes maxp = *find(Tag("maxp"), true);
        const Bytes hhea = *find(Tag("hhea"), true);
        hmtx_ = *find(Tag("hmtx"), true);
        const std::optional<Bytes> glyf = find(Tag("glyf"), false);
        const std::optional<Bytes> loca = find(Tag("loca"), false);
        const std::optional<Bytes> locations = find(Tag("EBLC"), false);
        const std::optional<Bytes> bitmaps = find(Tag("EBDT"), false);
        // Either table refuses the font, even one that has a glyf table as well.
        if (find(Tag("CFF "), false) || find(Tag("CFF2"), false)) {
            throw vcl::EInvalidGraphic(kPostScriptOutlines);
        }
        // No outlines: an OpenType bitmap font (.otb), its strikes alone
        // (its glyf table, when it has one, empty).
        bitmapOnly_ = !glyf || !loca || glyf->Size() == 0;
        // A font without outlines needs both the bitmaps and the table that locates them.
        if (bitmapOnly_ && (!locations || !bitmaps)) {
            Invalid();
        }
        if (!bitmapOnly_) {
            glyf_ = *glyf;
            loca_ = *loca;
        }
        // Besides refusing odd fonts, the lower bound keeps Outwards from dividing by zero.
        unitsPerEm_ = head.U16(18);
        if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) {
            Invalid();
        }
        // The field tells how loca stores its offsets: 0 for 16 bits, anything else for 32.
        longOffsets_ = head.I16(50) != 0;
        glyphs_ = maxp.U16(4);
        if (glyphs_ == 0) {
            Invalid();
        }
        if (!bitmapOnly_) {
            // loca has one entry more than there are glyphs, since a glyph ends where the next
            // begins: 100 glyphs with short offsets need 202 bytes.
            loca_.Need(0, (std::size_t{glyphs_} + 1) * (longOffsets_ ? 4 : 2));
        }
        // The number of full entries in hmtx. Zero is refused because Advance falls back on the
        // last entry, metrics_ - 1.
        metrics_ = hhea.U16(34);
        if (metrics_ == 0) {
            Invalid();
        }
        // Four bytes an entry: the advance, then the left side bearing, which is not used here.
        hmtx_.Need(0, std::size_t{metrics_} * 4);
        ReadMap(*find(Tag("cmap"), true));
        const int ascender = hhea.I16(4);
        const int descender = hhea.I16(6);
        // The line: ascent and descent rounded outwards, so that no ink of
        // a glyph within them is cut.
        info_.kind = FontKind::TrueType;
        // The size asked for now; ReadStrike puts the strike's own size here if it takes one.
        info_.pixelSize = size_;
        info_.outlines = !bitmapOnly_;
        // (held within the glyphs' cap, as bitmap fonts' lines are).
        info_.ascent = static_cast<int>(
            std::min<std::int64_t>(Outwards(std::max(ascender, 0)), font_limits::kMaxGlyphSide));
        // The file gives the descender as negative below the baseline; the line keeps it as a
        // positive depth, and a descender above the baseline counts as 0.
        info_.descent = static_cast<int>(
            std::min<std::int64_t>(Outwards(std::max(-descender, 0)), font_limits::kMaxGlyphSide));
        info_.encoding = "Unicode";
        info_.glyphCount = glyphs_;
        defaultGlyph_ = 0;  // .notdef
        if (bitmapOnly_) {
            // The strike nearest the size asked; its damage is the font's.
            ReadStrike(*locations, *bitmaps);
            // ReadStrike returns without a strike when none is square and one-bit, and then
            // nothing in the font can be drawn.
            if (!strike_) {
                Invalid();
            }
        } else if (locations && bitmaps) {
            try {
                ReadStrike(*locations, *bitmaps);
            } catch (const vcl::Exception&) {
                strike_.reset();  // damaged strikes only leave the outlines
            }
        }
        if (const std::optional<Bytes> name = find(Tag("name"), false)) {
            try {
                info_.name = ReadName(*name);
            } catch (const vcl::Exception&) {
                info_.name.clear();  // a damaged name table only loses the name
            }
        }
    }

    // The strike of one-bit bitmaps the font embeds at exactly the size
    // drawn, if any: a pixel font's own glyphs, which its outlines only
    // approach. Its line is the strike's.
    void ReadStrike(Bytes locations, Bytes bitmaps) {
        // Strike records are 48 bytes each from 8 on; those past the cap are not looked at.
        const std::uint32_t sizes = std::min<std::uint32_t>(locations.U32(4), kMaxTables);
        // A font with outlines takes a strike of exactly the size; one
        // without takes the nearest (the smaller of two as near).
        std::optional<std::uint32_t> chosen;
        int distance = 0;
        for (std::uint32_t i = 0; i < sizes; ++i) {
            const std::size_t at = 8 + 48 * std::size_t{i};
            const int ppemX = locations.U8(at + 44);
            const int ppemY = locations.U8(at + 45);
            // Takes only strikes with equal horizontal and vertical sizes and one bit per pixel,
            // since DecodeImage reads single bits.
            if (ppemX != ppemY || locations.U8(at + 46) != 1 || ppemY == 0) {
                continue;
            }
            // Collected before the choice, so the sizes offered are known even when none of them
            // is used.
            info_.strikeSizes.push_back(ppemY);
            const int d = std::abs(ppemY - size_);
            const int chosenSize = chosen ? locations.U8(8 + 48 * std::size_t{*chosen} + 45) : 0;
            // With strikes of 12 and 16 and 14 asked, both are 2 away and 12 is taken, whichever
            // comes first in the table.
            if (!chosen || d < distance || (d == distance && ppemY < chosenSize)) {
                chosen = i;
                distance = d;
            }
        }
        std::sort(info_.strikeSizes.begin(), info_.strikeSizes.end());
        // With outlines, a strike of another size is left alone and the line keeps the measures
        // from hhea.
        if (!chosen || (!bitmapOnly_ && distance != 0)) {
            return;
        }
        const std::size_t at = 8 + 48 * std::size_t{*chosen};
        const std::uint32_t arrayOffset = locations.U32(at);
        const std::uint32_t count = locations.U32(at + 8);
        if (count > kMaxTables) {
            Invalid();
        }
        Strike strike{bitmaps, {}};
        for (std::uint32_t k = 0; k < count; ++k) {
            // Each 8-byte entry gives the first and last glyph and where its subtable starts,
            // counted from the array and not from the table.
            const std::size_t entry = std::size_t{arrayOffset} + 8 * std::size_t{k};
            const std::uint32_t first = locations.U16(entry);
            const std::uint32_t last = locations.U16(entry + 2);
            const std::size_t header = std::size_t{arrayOffset} + locations.U32(entry + 4);
            if (last < first) {
                Invalid();
            }
            // The view runs from the subtable's header to the end of the table, as no length is
            // given for it. The min keeps the subtraction from wrapping when the header lies past
            // the end.
            strike.subtables.push_back(
                {first, last,
                 locations.Sub(header, locations.Size() - std::min(header, locations.Size()))});
        }
        // The strike and its measures are stored only once its subtables have all been read, so a
        // fault above leaves the outlines' line as it was.
        strike_ = std::move(strike);
        info_.ascent = std::clamp(int{locations.I8(at + 16)}, 0, font_limits::kMaxGlyphSide);
        // Depth below the baseline is negative in the strike as well: -3 becomes a descent of 3.
        info_.descent = std::clamp(-int{locations.I8(at + 17)}, 0, font_limits::kMaxGlyphSide);
        // In a font without outlines this may differ from the size asked, as the nearest strike
        // was taken.
        info_.pixelSize = locations.U8(at + 45);
    }

    // A glyph's bitmap from the strike, or nothing when the strike has none.
    std::optional<Glyph> EmbeddedGlyph(std::uint32_t glyph) const {
        // Needs strike_ set, which MakeGlyph checks or Read has made sure of. The first range that
        // holds the glyph decides; later ones are not tried.
        for (const IndexSubtable& table : strike_->subtables) {
            if (glyph < table.first || glyph > table.last) {
                continue;
            }
            const Bytes& h = table.header;
            const std::uint16_t indexFormat = h.U16(0);
            const std::uint16_t imageFormat = h.U16(2);
            const std::size_t imageData = h.U32(4);
            const std::uint32_t i = glyph - table.first;
            std::size_t offset = 0;
            std::size_t length = 0;
            std::optional<Bytes> metrics;  // the index's big metrics, for every glyph of it
            // Both formats list where each image starts, in 32 or 16 bits, and the next entry
            // gives its end. For glyph 40 in a range from 32 with 16-bit entries, i is 8 and the
            // offsets are read at 24 and 26.
            if (indexFormat == 1 || indexFormat == 3) {
                const std::size_t unit = indexFormat == 1 ? 4 : 2;
                auto at = [&](std::size_t n) -> std::size_t {
                    return unit == 4 ? h.U32(8 + 4 * n) : h.U16(8 + 2 * n);
                };
                offset = at(i);
                const std::size_t next = at(std::size_t{i} + 1);
                if (next < offset) {
                    Invalid();
                }
                length = next - offset;
            } else if (indexFormat == 2) {
                // Here the images are all of one length and share one set of metrics, so the place
                // is computed: with 10 bytes an image, the fourth starts at 30.
                length = h.U32(8);
                metrics = h.Sub(12, 8);
                offset = length * i;
            } else {
                return std::nullopt;
            }
            // No bytes means no bitmap for this glyph; in a font with outlines, MakeGlyph then
            // draws the outline.
            if (length == 0) {
                return std::nullopt;
            }
            return DecodeImage(strike_->data.Sub(imageData + offset, length), imageFormat, metrics);
        }
        return std::nullopt;
    }

    // The image format settles where the metrics are, where the bits begin and whether rows are
    // padded to whole bytes. Small and big metrics agree in their first five bytes, so the code
    // after the switch reads both alike.
    static std::optional<Glyph> DecodeImage(Bytes image, std::uint16_t format,
                                            const std::optional<Bytes>& indexMetrics) {
        // Small metrics: height, width, x bearing, y bearing, advance; big
        // ones add the vertical three after the advance.
        Bytes metrics;
        std::size_t bitsAt = 0;
        bool byteAligned = false;
        switch (format) {
            case 1:
            case 2:
                metrics = image.Sub(0, 5);
                bitsAt = 5;
                byteAligned = format == 1;
                break;
            case 5:
                // This format has no metrics in the image and depends on those of the index; its
                // bits start at byte 0.
                if (!indexMetrics) {
                    return std::nullopt;
                }
                metrics = *indexMetrics;
                break;
            case 6:
            case 7:
                metrics = image.Sub(0, 8);
                bitsAt = 8;
                byteAligned = format == 6;
                break;
            default:
                return std::nullopt;
        }
        const int height = metrics.U8(0);
        const int width = metrics.U8(1);
        Glyph glyph;
        glyph.left = metrics.I8(2);
        glyph.top = metrics.I8(3);
        glyph.advance = metrics.U8(4);
        // A glyph without pixels, such as a space, still returns its advance.
        if (width == 0 || height == 0) {
            return glyph;
        }
        glyph.bitmap = render::MonoImage(width, height);
        // A row 10 pixels wide takes 16 bits when padded and 10 when packed, where the next row
        // begins in the middle of a byte.
        const std::size_t rowBits =
            byteAligned ? (std::size_t(width) + 7) / 8 * 8 : std::size_t(width);
        // Checks the whole bitmap before the loop: three packed rows of 10 are 30 bits, so 4
        // bytes.
        image.Need(bitsAt, (rowBits * std::size_t(height) + 7) / 8);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Bits run from the highest of each byte down. In packed rows of 10, the pixel x
                // 3, y 1 is bit 13: byte 1, shifted right by 2.
                const std::size_t bit = rowBits * std::size_t(y) + std::size_t(x);
                if ((image.U8(bitsAt + bit / 8) >> (7 - bit % 8) & 1) != 0) {
                    glyph.bitmap.SetBlack(x, y, true);
                }
            }
        }
        return glyph;
    }

    // Font units to pixels, rounded up.
    std::int64_t Outwards(int units) const {
        // Adding one less than the divisor rounds up for values of 0 and more, which is what Read
        // passes: 1900 units at 16 pixels and 2048 to the em are 14.8 pixels, given as 15.
        return (std::int64_t{units} * size_ + unitsPerEm_ - 1) / unitsPerEm_;
    }

    void ReadMap(Bytes cmap) {
        const std::uint16_t count = cmap.U16(2);
        // Best first: full Unicode, then the basic plane, then symbols.
        struct Choice {
            // Starts at the rank of an unusable subtable, so such a subtable never replaces it,
            // and a negative rank after the loop means none was found.
            int rank = -1;
            Bytes table;
            int format = 0;
            bool symbol = false;
        } best;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t at = 4 + 8 * std::size_t{i};
            const std::uint16_t platform = cmap.U16(at);
            const std::uint16_t encoding = cmap.U16(at + 2);
            const std::uint32_t offset = cmap.U32(at + 4);
            const std::uint16_t format = cmap.U16(offset);
            int rank = -1;
            const bool unicode =
                platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (unicode && format == 12) {
                rank = 3;
            } else if (unicode && format == 4) {
                rank = 2;
            } else if (platform == 3 && encoding == 0 && format == 4) {
                rank = 1;
            }
            // Also passes over one of equal rank, so the first in the table is kept.
            if (rank <= best.rank) {
                continue;
            }
            // The subtable's length is read from it, and all of it must be in the file.
            const std::size_t length = format == 12 ? cmap.U32(offset + 4) : cmap.U16(offset + 2);
            Bytes table = cmap.Sub(offset, length);
            // Covers the four segment arrays, 40 bytes for 3 segments, or the groups. The glyph
            // numbers a format 4 range offset leads to are not covered, so a lookup can still
            // raise, which GlyphIndex and CodePoints catch.
            if (format == 4) {
                table.Need(0, 16 + 8 * std::size_t{table.U16(6) / 2u});
            } else {
                table.Need(16, std::size_t{table.U32(12)} * 12);
            }
            best = {rank, table, format, rank == 1};
        }
        if (best.rank < 0) {
            Invalid();
        }
        map_ = CharacterMap(best.table, best.format, best.symbol);
    }

    // Joins the names numbered 1 (family) and 2 (style). Each keeps its own rank, so they may come
    // from different platforms when the better one has only one of them.
    std::string ReadName(Bytes name) const {
        const std::uint16_t count = name.U16(2);
        const std::uint16_t strings = name.U16(4);
        std::string family;
        std::string style;
        int familyRank = -1;
        int styleRank = -1;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t at = 6 + 12 * std::size_t{i};
            const std::uint16_t platform = name.U16(at);
            const std::uint16_t language = name.U16(at + 4);
            const std::uint16_t id = name.U16(at + 6);
            // The record's offset counts from the start of the string storage, not of the table.
            const Bytes text = name.Sub(std::size_t{strings} + name.U16(at + 10), name.U16(at + 8));
            if (id != 1 && id != 2) {
                continue;
            }
            // Windows names in US English first, then any Windows name, then Macintosh's.
            const int rank = platform == 3 ? (language == 0x409 ? 2 : 1) : platform == 1 ? 0 : -1;
            if (rank < 0) {
                continue;
            }
            std::string value;
            if (platform == 3) {
                value = FromUtf16(text);
            } else {
                for (std::size_t c = 0; c < text.Size(); ++c) {
                    const std::uint8_t byte = text.U8(c);
                    // Macintosh names are taken as ASCII; bytes from 0x80 up become a question
                    // mark.
                    value += byte < 0x80 ? static_cast<char>(byte) : '?';
                }
            }
            // Strictly greater, so the first of several names with the same rank stays.
            if (id == 1 && rank > familyRank) {
                family = value;
                familyRank = rank;
            } else if (id == 2 && rank > styleRank) {
                style = value;
                styleRank = rank;
            }
        }
        if (!style.empty() && !IsPlainStyle(style)) {
            return family + " " + style;
        }
        return family;
    }

    // Glyphs past the last full entry share its advance, as in fonts of one width: with 3 entries,
    // glyph 10 uses entry 2, at byte 8.
    int Advance(std::uint32_t glyph) const {
        const std::uint32_t entry = std::min<std::uint32_t>(glyph, metrics_ - 1u);
        return hmtx_.U16(4 * std::size_t{entry});
    }

    // The caller must have checked the glyph number, as AddOutline does. Short offsets are stored
    // halved: 150 means byte 300. Equal ends give an empty view, a glyph without outline.
    Bytes GlyphData(std::uint32_t glyph) const {
        std::size_t start = 0;
        std::size_t end = 0;
        if (longOffsets_) {
            start = loca_.U32(4 * std::size_t{glyph});
            end = loca_.U32(4 * std::size_t{glyph} + 4);
        } else {
            start = std::size_t{loca_.U16(2 * std::size_t{glyph})} * 2;
            end = std::size_t{loca_.U16(2 * std::size_t{glyph} + 2)} * 2;
        }
        if (end < start) {
            Invalid();
        }
        return glyf_.Sub(start, end - start);
    }

    // A 2 x 2 matrix in 2.14 fixed point and an offset in font units.
    struct Transform {
        // x takes xx and yx, y takes xy and yy, as Apply multiplies them.
        std::int64_t xx, xy, yx, yy;
        std::int64_t dx, dy;
    };

    // Rounds halves away from zero, alike on both sides: 3 at half scale gives 2, and -3 gives -2.
    // The offset is in whole units and added after the rounding.
    static OutlinePoint Apply(const Transform& t, std::int64_t x, std::int64_t y, bool on) {
        constexpr std::int64_t kOne = 1 << 14;
        const std::int64_t tx = x * t.xx + y * t.yx;
        const std::int64_t ty = x * t.xy + y * t.yy;
        auto round = [](std::int64_t v) {
            return v >= 0 ? (v + kOne / 2) / kOne : -((-v + kOne / 2) / kOne);
        };
        return {Held(round(tx) + t.dx), Held(round(ty) + t.dy), on};
    }

    // Adds a glyph's contours, through the transform, to the outline.
    void AddOutline(std::uint32_t glyph, Outline& outline, int depth, const Transform& t) const {
        // The depth limit also ends a composite that contains itself, directly or through others.
        if (glyph >= glyphs_ || depth > font_limits::kMaxCompositeDepth) {
            Invalid();
        }
        const Bytes data = GlyphData(glyph);
        if (data.Size() == 0) {
            return;  // a glyph without outline, such as the space
        }
        // The sign tells the two kinds apart: a negative count marks a glyph made of other glyphs.
        const std::int16_t contours = data.I16(0);
        if (contours >= 0) {
            AddSimple(data, contours, outline, t);
        } else {
            AddComposite(data, outline, depth, t);
        }
    }

    static void AddSimple(const Bytes& data, int contours, Outline& outline, const Transform& t) {
        if (contours == 0) {
            return;
        }
        std::vector<std::uint32_t> ends(static_cast<std::size_t>(contours));
        std::uint32_t previous = 0;
        for (int c = 0; c < contours; ++c) {
            // The list of each contour's last point starts at 10, after the count and the four
            // values of the bounding box.
            const std::uint32_t end = data.U16(10 + 2 * static_cast<std::size_t>(c));
            // Ends must rise, or a contour would be empty or run backwards; it also makes the last
            // end the highest point number.
            if (c > 0 && end <= previous) {
                Invalid();
            }
            ends[static_cast<std::size_t>(c)] = end;
            previous = end;
        }
        const std::uint32_t points = ends.back() + 1;
        // Checked before the arrays below are sized by it, and counted with the points already in
        // the outline.
        if (outline.points.size() + points > font_limits::kMaxOutlinePoints) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        std::size_t at = 10 + 2 * static_cast<std::size_t>(contours);
        at += 2 + data.U16(at);  // the instructions, which are not run
        std::vector<std::uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            const std::uint8_t flag = data.U8(at++);
            flags.push_back(flag);
            // Bit 8 says that a count follows: the flag with a count of 3 stands for four points.
            // Repeats beyond the last point are dropped, so the flags match the points exactly.
            if ((flag & 8) != 0) {
                const std::uint8_t repeat = data.U8(at++);
                for (int r = 0; r < repeat && flags.size() < points; ++r) {
                    flags.push_back(flag);
                }
            }
        }
        std::vector<std::int64_t> xs(points);
        std::vector<std::int64_t> ys(points);
        // Each coordinate is stored as a step from the one before. With the short bit, a single
        // byte gives its size and the other bit its sign: byte 5 is +5 with the bit set, -5
        // without. Otherwise the other bit set means no change, and unset a signed 16-bit step.
        auto coordinates = [&](std::vector<std::int64_t>& values, std::uint8_t shortBit,
                               std::uint8_t sameBit) {
            std::int64_t value = 0;
            for (std::uint32_t i = 0; i < points; ++i) {
                const std::uint8_t flag = flags[i];
                if ((flag & shortBit) != 0) {
                    const std::uint8_t delta = data.U8(at++);
                    value += (flag & sameBit) != 0 ? delta : -std::int64_t{delta};
                } else if ((flag & sameBit) == 0) {
                    value += data.I16(at);
                    at += 2;
                }
                values[i] = value;
            }
        };
        // All x steps come before all y steps and both calls advance the same position, so this
        // order must stay.
        coordinates(xs, 2, 0x10);
        coordinates(ys, 4, 0x20);
        // Contour ends count from the glyph's own first point and are shifted by the points
        // already there.
        const std::uint32_t base = static_cast<std::uint32_t>(outline.points.size());
        for (std::uint32_t i = 0; i < points; ++i) {
            outline.points.push_back(Apply(t, xs[i], ys[i], (flags[i] & 1) != 0));
        }
        for (const std::uint32_t end : ends) {
            outline.contourEnds.push_back(base + end);
        }
    }

    void AddComposite(const Bytes& data, Outline& outline, int depth, const Transform& t) const {
        enum : std::uint16_t {
            kWords = 1,
            kXyValues = 2,
            kScale = 8,
            kMore = 0x20,
            kXyScale = 0x40,
            kTwoByTwo = 0x80,
        };
        std::size_t at = 10;
        // Set only to enter the loop; each part's flags then tell whether another follows.
        std::uint16_t flags = kMore;
        while ((flags & kMore) != 0) {
            flags = data.U16(at);
            const std::uint16_t component = data.U16(at + 2);
            at += 4;
            std::int32_t a = 0;
            std::int32_t b = 0;
            if ((flags & kWords) != 0) {
                a = data.I16(at);
                b = data.I16(at + 2);
                at += 4;
            } else {
                // The pair is either an offset, which is signed, or two point numbers, which are
                // not.
                a = (flags & kXyValues) != 0 ? data.I8(at) : data.U8(at);
                b = (flags & kXyValues) != 0 ? data.I8(at + 1) : data.U8(at + 1);
                at += 2;
            }
            // One in 2.14, so a part without scale flags keeps its size.
            std::int64_t xx = 1 << 14;
            std::int64_t xy = 0;
            std::int64_t yx = 0;
            std::int64_t yy = 1 << 14;
            if ((flags & kScale) != 0) {
                xx = yy = data.I16(at);
                at += 2;
            } else if ((flags & kXyScale) != 0) {
                xx = data.I16(at);
                yy = data.I16(at + 2);
                at += 4;
            } else if ((flags & kTwoByTwo) != 0) {
                xx = data.I16(at);
                xy = data.I16(at + 2);
                yx = data.I16(at + 4);
                yy = data.I16(at + 6);
                at += 8;
            }
            // The part's matrix, then the parent's; its offset moves it in
            // the parent's space (matched points are the offset between two
            // points, the parent's and the part's).
            const Transform matrix{(xx * t.xx + xy * t.yx) >> 14,
                                   (xx * t.xy + xy * t.yy) >> 14,
                                   (yx * t.xx + yy * t.yx) >> 14,
                                   (yx * t.xy + yy * t.yy) >> 14,
                                   0,
                                   0};
            // Gathered apart and without offset, so that its points count from 0 for matching, and
            // the offset can be worked out from where they land.
            Outline part;
            AddOutline(component, part, depth + 1, matrix);
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            if ((flags & kXyValues) != 0) {
                // The offset is turned and scaled by the parent's matrix only; the part's own
                // scale does not affect it.
                const OutlinePoint moved = Apply({t.xx, t.xy, t.yx, t.yy, 0, 0}, a, b, true);
                dx = moved.x;
                dy = moved.y;
            } else {
                const std::size_t parentPoint = static_cast<std::size_t>(a);
                const std::size_t partPoint = static_cast<std::size_t>(b);
                // A negative number turns into a huge one in the conversion to size_t and fails
                // this test too.
                if (parentPoint >= outline.points.size() || partPoint >= part.points.size()) {
                    Invalid();
                }
                // Moves the part so that the two points meet: a parent point at 100 and a part's
                // point at 30 give 70.
                dx = std::int64_t{outline.points[parentPoint].x} - part.points[partPoint].x;
                dy = std::int64_t{outline.points[parentPoint].y} - part.points[partPoint].y;
            }
            if (outline.points.size() + part.points.size() > font_limits::kMaxOutlinePoints) {
                vcl::Raise(vcl::ReaderFault::TooLarge);
            }
            const std::uint32_t base = static_cast<std::uint32_t>(outline.points.size());
            for (OutlinePoint p : part.points) {
                // A matched offset comes from points of the parent that already include t.dx, so
                // it is added only to offsets given as values.
                p.x = Held(p.x + dx + ((flags & kXyValues) != 0 ? t.dx : 0));
                p.y = Held(p.y + dy + ((flags & kXyValues) != 0 ? t.dy : 0));
                outline.points.push_back(p);
            }
            for (const std::uint32_t end : part.contourEnds) {
                outline.contourEnds.push_back(base + end);
            }
        }
    }

    // An embedded strike of one-bit bitmaps at the size drawn (EBLC and
    // EBDT): its index subtables, each a range of glyphs.
    struct IndexSubtable {
        // Both ends belong to the range.
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        Bytes header;  // from the index subtable's header on
    };
    struct Strike {
        Bytes data;  // EBDT
        std::vector<IndexSubtable> subtables;
    };

    // Must stay declared ahead of file_, which is built from it; the table views point into it as
    // well.
    std::vector<std::uint8_t> bytes_;
    // Empty when the outlines alone are drawn.
    std::optional<Strike> strike_;
    bool bitmapOnly_ = false;
    Bytes file_;
    Bytes hmtx_;
    Bytes glyf_;
    Bytes loca_;
    CharacterMap map_;
    // The size asked for, which outlines are drawn at; info_.pixelSize may hold a strike's
    // instead.
    int size_ = 0;
    int unitsPerEm_ = 0;
    bool longOffsets_ = false;
    std::uint32_t glyphs_ = 0;
    std::uint16_t metrics_ = 0;
};

}  // namespace

// Looks at the first four bytes only. PostScript fonts and collections count as well, so that Read
// gets them and can say why they are refused.
bool LooksLikeTrueType(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) {
        return false;
    }
    const std::uint32_t version = Bytes(bytes).U32(0);
    return version == kTrueTypeVersion || version == kAppleTrueType || version == kPostScript ||
           version == kCollection;
}

// Takes the bytes by value and moves them into the font, whose views need them for as long as it
// lives. Faults in the file leave as exceptions from the constructor, so the result is never null.
std::unique_ptr<Font> ReadTrueType(std::vector<std::uint8_t> bytes, int pixelSize) {
    return std::make_unique<TrueTypeFont>(std::move(bytes), pixelSize);
}

}  // namespace formats
