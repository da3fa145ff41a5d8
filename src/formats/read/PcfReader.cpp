/*
 * Opens a PCF bitmap font held in memory and serves its glyphs. The constructor indexes the file's
 * tables by type, then reads them in an order that matters: the metrics give the glyph count that
 * the bitmaps and encodings are checked against, and the properties give the charset that the
 * encodings are mapped through. After that GlyphIndex turns a code point into a glyph number, and
 * MakeGlyph turns the number into metrics and pixels straight from the table bytes. The tables
 * kept as members look into bytes_, which must not change while the font lives.
 */
#include "formats/read/PcfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/Charsets.h"
#include "formats/read/FontBytes.h"
#include "formats/read/FontLimits.h"
#include "formats/read/FontNames.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

[[noreturn]] void Invalid() {
    vcl::Raise(vcl::ReaderFault::InvalidFont, "PCF");
}

constexpr std::uint8_t kSignature[] = {0x01, 'f', 'c', 'p'};
constexpr std::uint32_t kMaxTables = 64;

// The tables a PCF file may hold, by their type bit.
enum TableType : std::uint32_t {
    kProperties = 1u << 0,
    kAccelerators = 1u << 1,
    kMetrics = 1u << 2,
    kBitmaps = 1u << 3,
    kBdfEncodings = 1u << 5,
    kBdfAccelerators = 1u << 8,
};

// The format word each table opens with.
constexpr std::uint32_t kFormatMask = 0xFFFFFF00u;
// Compared after kFormatMask has cleared the low byte, where padding, byte order, bit order and
// scan unit sit: 0x0E still counts as the default format.
constexpr std::uint32_t kDefaultFormat = 0x000;
constexpr std::uint32_t kCompressedMetrics = 0x100;
// The same bit as kCompressedMetrics: its meaning depends on the table whose format word holds it.
constexpr std::uint32_t kAcceleratorsWithInkBounds = 0x100;
constexpr std::uint32_t kMostSignificantByteFirst = 1u << 2;
constexpr std::uint32_t kMostSignificantBitFirst = 1u << 3;

// The low two bits are an exponent: 0 to 3 stand for rows padded to 1, 2, 4 or 8 bytes.
std::uint32_t PadBytes(std::uint32_t format) {
    return 1u << (format & 3);
}
// Bits 4 and 5 in the same way: a format of 0x2E gives 0x2E >> 4 & 3 = 2, a unit of 4 bytes.
std::uint32_t ScanUnit(std::uint32_t format) {
    return 1u << (format >> 4 & 3);
}

// A table's bytes, read in the byte order its format names.
class Table : public FontBytes {
  public:
    Table() : Table({}, 0) {}
    Table(std::span<const std::uint8_t> bytes, std::uint32_t format)
        : FontBytes(bytes, (format & kMostSignificantByteFirst) != 0, "PCF"), format_(format) {}

    std::uint32_t Format() const { return format_; }

  private:
    std::uint32_t format_ = 0;
};

// In pixels: the bitmap is right - left wide and ascent + descent high, and either may come out
// zero or negative.
struct Metrics {
    int left = 0;  // left side bearing
    int right = 0;
    int width = 0;  // the advance
    int ascent = 0;
    int descent = 0;
};

// Read runs in the constructor and raises on a bad file, so a font that exists has passed its
// table checks.
class PcfFont : public Font {
  public:
    explicit PcfFont(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { Read(); }

    // Walks the slots of the encoding table and keeps the codes that have both a glyph and a code
    // point in the charset. The result is sorted and stripped of repeats, as two codes may map to
    // one code point.
    std::vector<char32_t> CodePoints() const override {
        std::vector<char32_t> points;
        const std::uint32_t columns = lastColumn_ - firstColumn_ + 1;
        for (std::uint32_t row = firstRow_; row <= lastRow_; ++row) {
            for (std::uint32_t column = firstColumn_; column <= lastColumn_; ++column) {
                const std::uint32_t slot = (row - firstRow_) * columns + (column - firstColumn_);
                if (SlotGlyph(slot)) {
                    if (const auto point = charset_.CodePoint(row << 8 | column)) {
                        points.push_back(*point);
                    }
                }
            }
        }
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        return points;
    }

  protected:
    // With a charset that has a table, the map built by ReadEncodings answers. Otherwise the code
    // point itself is taken as the font's code, and CodeGlyph gives nothing for one above 0xFFFF.
    std::optional<std::uint32_t> GlyphIndex(char32_t codePoint) const override {
        if (throughTable_) {
            const auto found = byCodePoint_.find(codePoint);
            return found == byCodePoint_.end() ? std::nullopt
                                               : std::optional<std::uint32_t>(found->second);
        }
        return CodeGlyph(static_cast<std::uint32_t>(codePoint));
    }

    // The index must be below glyphs_, as SlotGlyph ensures, because the metrics and the bitmap
    // offset are looked up by it directly.
    Glyph MakeGlyph(std::uint32_t index) override {
        const Metrics m = MetricsOf(index);
        Glyph glyph;
        glyph.advance = m.width;
        glyph.left = m.left;
        glyph.top = m.ascent;
        const int width = m.right - m.left;
        const int height = m.ascent + m.descent;
        // A blank glyph keeps its advance and gets no pixels. Its offset is not read, which is why
        // ReadBitmaps can pass over it unchecked.
        if (width <= 0 || height <= 0) {
            return glyph;
        }
        glyph.bitmap = render::MonoImage(width, height);
        const std::uint32_t pad = PadBytes(bitmaps_.Format());
        const std::uint32_t unit = ScanUnit(bitmaps_.Format());
        // Rounds the row up to whole padding units: at 4-byte padding, 9 pixels take (9 + 31) / 32
        // * 4 = 4 bytes and 33 pixels take 8.
        const std::size_t rowBytes =
            (static_cast<std::size_t>(width) + pad * 8 - 1) / (pad * 8) * pad;
        const std::size_t start = bitmapData_ + bitmaps_.U32(8 + 4 * std::size_t{index});
        const std::span<const std::uint8_t> data =
            bitmaps_.Bytes(start, rowBytes * static_cast<std::size_t>(height));
        const bool msbBits = (bitmaps_.Format() & kMostSignificantBitFirst) != 0;
        const bool msbBytes = (bitmaps_.Format() & kMostSignificantByteFirst) != 0;
        // Bytes are swapped within each scan unit when the byte order is not
        // the bit order.
        const bool swap = msbBits != msbBytes && unit > 1;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = data.data() + static_cast<std::size_t>(y) * rowBytes;
            for (int x = 0; x < width; ++x) {
                std::size_t byte = static_cast<std::size_t>(x) / 8;
                if (swap) {
                    const std::size_t inUnit = byte % unit;
                    byte = byte - inUnit + (unit - 1 - inUnit);
                }
                // The leftmost pixel is the byte's high bit in one order and its low bit in the
                // other: x = 10 is bit 5 or bit 2 of its byte.
                const int bit = msbBits ? 7 - x % 8 : x % 8;
                if ((row[byte] >> bit & 1) != 0) {
                    glyph.bitmap.SetBlack(x, y, true);
                }
            }
        }
        return glyph;
    }

  private:
    void Read() {
        const std::span<const std::uint8_t> all(bytes_);
        if (!LooksLikePcf(all)) {
            Invalid();
        }
        const Table header(all, 0);
        const std::uint32_t count = header.U32(4);
        if (count > kMaxTables) {
            Invalid();
        }
        std::unordered_map<std::uint32_t, Table> tables;
        for (std::uint32_t i = 0; i < count; ++i) {
            // The directory follows the signature and the count, 16 bytes an entry: type, format,
            // size, offset. The format at + 4 is passed over, since the table's own first word is
            // used.
            const std::size_t at = 8 + 16 * std::size_t{i};
            const std::uint32_t type = header.U32(at);
            const std::uint32_t size = header.U32(at + 8);
            const std::uint32_t offset = header.U32(at + 12);
            // bdftopcf states the accelerators' size padded beyond the end of
            // the file: a table is what lies of it inside the file.
            if (offset > all.size()) {
                Invalid();
            }
            const std::span<const std::uint8_t> bytes =
                all.subspan(offset, std::min<std::size_t>(size, all.size() - offset));
            // Each table opens with its format, always least significant byte first.
            const std::uint32_t format = Table(bytes, 0).U32(0);
            // When a type is listed twice, the first entry stays.
            tables.emplace(type, Table(bytes, format));
        }
        auto table = [&](std::uint32_t type) -> const Table* {
            const auto found = tables.find(type);
            return found == tables.end() ? nullptr : &found->second;
        };
        if (!table(kMetrics) || !table(kBitmaps) || !table(kBdfEncodings)) {
            Invalid();
        }
        info_.kind = FontKind::Pcf;
        ReadMetrics(*table(kMetrics));
        ReadBitmaps(*table(kBitmaps));
        const XProperties properties =
            table(kProperties) ? ReadProperties(*table(kProperties)) : XProperties{};
        // The BDF accelerators win when both tables are there; with neither, ascent and descent
        // come from the properties.
        ReadAccelerators(table(kBdfAccelerators) ? table(kBdfAccelerators) : table(kAccelerators),
                         properties);
        ReadEncodings(*table(kBdfEncodings));
    }

    // Sets the glyph count and the record layout that MetricsOf goes by: 5-byte records after a
    // 16-bit count when compressed, 12-byte records after a 32-bit count otherwise.
    void ReadMetrics(const Table& table) {
        metrics_ = table;
        const std::uint32_t kind = table.Format() & kFormatMask;
        if (kind == kCompressedMetrics) {
            glyphs_ = table.U16(4);
            compressed_ = true;
            table.Need(6, std::size_t{glyphs_} * 5);
        } else if (kind == kDefaultFormat) {
            glyphs_ = table.U32(4);
            // Tested before the multiplication below, which could wrap for a huge count where
            // size_t has 32 bits.
            if (glyphs_ > font_limits::kMaxGlyphs) {
                vcl::Raise(vcl::ReaderFault::TooLarge);
            }
            table.Need(8, std::size_t{glyphs_} * 12);
        } else {
            Invalid();
        }
        if (glyphs_ > font_limits::kMaxGlyphs) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        info_.glyphCount = glyphs_;
    }

    Metrics MetricsOf(std::uint32_t index) const {
        if (compressed_) {
            const std::size_t at = 6 + 5 * std::size_t{index};
            // Compressed fields are bytes biased by 0x80: 0x86 means 6 and 0x7E means -2, so they
            // span -128 to 127.
            return {metrics_.U8(at) - 0x80, metrics_.U8(at + 1) - 0x80, metrics_.U8(at + 2) - 0x80,
                    metrics_.U8(at + 3) - 0x80, metrics_.U8(at + 4) - 0x80};
        }
        return ReadUncompressed(metrics_, 8 + 12 * std::size_t{index});
    }

    // Reads five signed 16-bit fields; the last two bytes of the 12-byte record are not used.
    static Metrics ReadUncompressed(const Table& table, std::size_t at) {
        return {table.I16(at), table.I16(at + 2), table.I16(at + 4), table.I16(at + 6),
                table.I16(at + 8)};
    }

    // Each glyph's bitmap must lie inside the bitmap data, at its size
    // within the caps: checked here, so that drawing one never fails.
    void ReadBitmaps(const Table& table) {
        bitmaps_ = table;
        if ((table.Format() & kFormatMask) != kDefaultFormat) {
            Invalid();
        }
        // The data sizes are found by stepping over one offset per glyph, so this count must agree
        // with the metrics.
        if (table.U32(4) != glyphs_) {
            Invalid();
        }
        const std::size_t sizes = 8 + 4 * std::size_t{glyphs_};
        // Four data sizes follow the offsets, one for each padding, and the low format bits pick
        // the one in use. Together they take 16 bytes, and the bitmap data starts after them.
        const std::uint32_t dataBytes = table.U32(sizes + 4 * (table.Format() & 3));
        bitmapData_ = sizes + 16;
        table.Need(bitmapData_, dataBytes);
        const std::uint32_t pad = PadBytes(table.Format());
        const std::uint32_t unit = ScanUnit(table.Format());
        if (pad > 8 || unit > 4) {
            Invalid();
        }
        for (std::uint32_t i = 0; i < glyphs_; ++i) {
            const Metrics m = MetricsOf(i);
            const int width = m.right - m.left;
            const int height = m.ascent + m.descent;
            if (width > font_limits::kMaxGlyphSide || height > font_limits::kMaxGlyphSide ||
                width < -font_limits::kMaxGlyphSide || height < -font_limits::kMaxGlyphSide) {
                vcl::Raise(vcl::ReaderFault::TooLarge);
            }
            if (width <= 0 || height <= 0) {
                continue;
            }
            const std::uint64_t rowBytes = (std::uint64_t(width) + pad * 8 - 1) / (pad * 8) * pad;
            const std::uint64_t offset = table.U32(8 + 4 * std::size_t{i});
            // The offset is tested first, so the subtraction cannot wrap. With 100 data bytes and
            // an offset of 90, a glyph of 3 rows of 4 bytes is refused, as 12 > 10.
            if (offset > dataBytes || rowBytes * std::uint64_t(height) > dataBytes - offset) {
                Invalid();
            }
        }
    }

    // An entry is nine bytes: the name's offset, a flag, and a value that is a number or, with the
    // flag set, another offset into the strings.
    static XProperties ReadProperties(const Table& table) {
        XProperties properties;
        const std::uint32_t count = table.U32(4);
        if (count > table.Size() / 9) {
            Invalid();
        }
        // The entries are padded to a multiple of four. 9 * count leaves the same remainder as
        // count, so 5 entries take 45 + 3 = 48 bytes.
        const std::size_t padded =
            8 + 9 * std::size_t{count} + ((count & 3) == 0 ? 0 : 4 - (count & 3));
        const std::uint32_t stringBytes = table.U32(padded);
        const std::span<const std::uint8_t> strings = table.Bytes(padded + 4, stringBytes);
        // A string must start inside the string block and have its closing zero there too; the
        // search stops at the block's end.
        auto text = [&](std::uint32_t offset) {
            if (offset >= strings.size()) {
                Invalid();
            }
            const auto* start = reinterpret_cast<const char*>(strings.data() + offset);
            const auto* end =
                static_cast<const char*>(std::memchr(start, 0, strings.size() - offset));
            if (end == nullptr) {
                Invalid();
            }
            return std::string(start, end);
        };
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = 8 + 9 * std::size_t{i};
            const std::string name = text(table.U32(at));
            const bool isString = table.U8(at + 4) != 0;
            const std::uint32_t value = table.U32(at + 5);
            // Numbers are kept as signed text, 0xFFFFFFFF as "-1", so that ReadAccelerators can
            // parse both kinds alike.
            properties.values.emplace(
                name, isString ? text(value) : std::to_string(static_cast<std::int32_t>(value)));
        }
        return properties;
    }

    void ReadAccelerators(const Table* table, const XProperties& properties) {
        // A number as std::stoi reads it: leading spaces and trailing text
        // are let pass.
        auto number = [&](const char* name) -> std::optional<int> {
            const std::string text = properties.Text(name);
            if (text.empty()) {
                return std::nullopt;
            }
            // std::stoi throws for text without a number and for a number out of range; both count
            // as a missing property.
            try {
                return std::stoi(text);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        if (table != nullptr) {
            const std::uint32_t kind = table->Format() & kFormatMask;
            if (kind != kDefaultFormat && kind != kAcceleratorsWithInkBounds) {
                Invalid();
            }
            // Both accepted formats hold ascent and descent at these places; the ink bounds are
            // not read.
            info_.ascent = table->I32(12);
            info_.descent = table->I32(16);
        } else {
            info_.ascent = number("FONT_ASCENT").value_or(0);
            info_.descent = number("FONT_DESCENT").value_or(0);
        }
        charset_ = ApplyXProperties(properties, number("PIXEL_SIZE"), "PCF", info_);
    }

    void ReadEncodings(const Table& table) {
        encodings_ = table;
        if ((table.Format() & kFormatMask) != kDefaultFormat) {
            Invalid();
        }
        // Read as signed, so a bound of 0x8000 or more turns negative and is refused below. With 0
        // to 255 each way there are at most 65,536 slots.
        const int firstColumn = table.I16(4);
        const int lastColumn = table.I16(6);
        const int firstRow = table.I16(8);
        const int lastRow = table.I16(10);
        if (firstColumn < 0 || lastColumn > 255 || firstColumn > lastColumn || firstRow < 0 ||
            lastRow > 255 || firstRow > lastRow) {
            Invalid();
        }
        firstColumn_ = static_cast<std::uint32_t>(firstColumn);
        lastColumn_ = static_cast<std::uint32_t>(lastColumn);
        firstRow_ = static_cast<std::uint32_t>(firstRow);
        lastRow_ = static_cast<std::uint32_t>(lastRow);
        const std::size_t slots =
            std::size_t{lastColumn_ - firstColumn_ + 1} * (lastRow_ - firstRow_ + 1);
        table.Need(14, slots * 2);
        // The default character is a code of the font's encoding.
        const std::uint32_t defaultCode = table.U16(12);
        // CodeGlyph tests against the four bounds and reads encodings_, so this must come after
        // they are set.
        defaultGlyph_ = CodeGlyph(defaultCode);
        // A set other than Unicode's first 256 maps through its table: the
        // few codes it has are turned round into code points here.
        throughTable_ = charset_.HasTable();
        if (throughTable_) {
            for (std::uint32_t code = 0; code < 256; ++code) {
                const std::optional<std::uint32_t> glyph = CodeGlyph(code);
                const std::optional<char32_t> point = charset_.CodePoint(code);
                if (glyph && point) {
                    // When two codes share a code point, the lower code's glyph stays.
                    byCodePoint_.emplace(*point, *glyph);
                }
            }
        }
    }

    // 0xFFFF marks a code without a glyph. A number past the glyph count is treated the same way
    // instead of refusing the file, which keeps the indexes given out below glyphs_.
    std::optional<std::uint32_t> SlotGlyph(std::uint32_t slot) const {
        const std::uint16_t glyph = encodings_.U16(14 + 2 * std::size_t{slot});
        if (glyph == 0xFFFF || glyph >= glyphs_) {
            return std::nullopt;
        }
        return glyph;
    }

    // The glyph of a code of the font's encoding: its high byte the row,
    // its low byte the column.
    std::optional<std::uint32_t> CodeGlyph(std::uint32_t code) const {
        const std::uint32_t row = code >> 8;
        const std::uint32_t column = code & 0xFF;
        if (code > 0xFFFF || row < firstRow_ || row > lastRow_ || column < firstColumn_ ||
            column > lastColumn_) {
            return std::nullopt;
        }
        // Slots run row by row: with columns 32 to 126 and rows from 0, code 65 is slot 0 * 95 +
        // 33 = 33.
        return SlotGlyph((row - firstRow_) * (lastColumn_ - firstColumn_ + 1) +
                         (column - firstColumn_));
    }

    std::vector<std::uint8_t> bytes_;
    Table metrics_;
    Table bitmaps_;
    Table encodings_;
    std::size_t bitmapData_ = 0;
    std::uint32_t glyphs_ = 0;
    bool compressed_ = false;
    std::uint32_t firstColumn_ = 0;
    std::uint32_t lastColumn_ = 0;
    std::uint32_t firstRow_ = 0;
    std::uint32_t lastRow_ = 0;
    Charset charset_;
    bool throughTable_ = false;
    std::unordered_map<char32_t, std::uint32_t> byCodePoint_;
};

}  // namespace

bool LooksLikePcf(std::span<const std::uint8_t> bytes) {
    // The length is tested first, as std::equal reads four bytes whatever the span holds.
    return bytes.size() >= 4 &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::unique_ptr<Font> ReadPcf(std::vector<std::uint8_t> bytes) {
    return std::make_unique<PcfFont>(std::move(bytes));
}

}  // namespace formats
