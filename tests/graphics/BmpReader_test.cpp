// The bitmap reader: the pixel-format table, the failure table, the edge
// cases of the reading rules, the pixel-offset rule and hostile headers.
#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "GraphicsTestSupport.h"
#include "vcl/graphics/BmpReader.h"

using namespace vcl;

namespace {

// Channels are either 0 or 255, so five-bit pixels can hold these colours without loss, and a
// reader that swaps red and blue would turn kRed into kBlue.
const TColor kRed = RGB(255, 0, 0);
const TColor kGreen = RGB(0, 255, 0);
const TColor kBlue = RGB(0, 0, 255);
const TColor kYellow = RGB(255, 255, 0);

// Evenly spaced greys from black to white, so a pixel's grey tells its index: Greys(16) steps by
// 17, Greys(256) by 1. n must be at least 2, because the step divides by n - 1.
std::vector<TColor> Greys(int n) {
    std::vector<TColor> table;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 255 / (n - 1));
        table.push_back(RGB(v, v, v));
    }
    return table;
}

// A loadable 4 x 2 picture for the given depth and compression. Tests take it as the starting
// point and alter single fields, so a failure can be traced to that change.
BmpFields Fields(std::uint16_t bitCount, std::uint32_t compression = 0) {
    BmpFields s;
    s.bitCount = bitCount;
    s.compression = compression;
    if (bitCount <= 8) {
        // coloursUsed stays 0, which states no count, so the table has to be full: 2, 16 or 256
        // entries.
        s.table = Greys(1 << bitCount);
    }
    if (compression == 3) {
        // 5-6-5 for 16 bits, otherwise one byte per channel. BuildBmp writes masks only when they
        // are set here.
        s.masks = bitCount == 16 ? std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                                 : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
    }
    if (compression == 1 || compression == 2) {
        s.pixels = {0, 1};  // end of bitmap
    } else {
        // Every pixel has raw value 0; the tests built on this look at formats and failures, or
        // set pixels of their own.
        s.pixels = Rows(s.width, s.height, bitCount, [](int, int) { return 0u; });
    }
    return s;
}

// The name goes into the trace, so a mismatch in the loop says which row it came from.
struct FormatCase {
    const char* name;
    BmpFields fields;
    TPixelFormat expected;
};

}  // namespace

// Files are built and loaded to compare the format the bitmap reports. Bitmaps that never came
// from a file follow at the end, since they have a format too.
TEST(PixelFormat, FollowsTheTable) {
    BmpFields masks555 = Fields(16, 3);
    // The same layout as plain 16-bit pixels, but spelled out as masks: it is expected as
    // pfCustom, where the uncompressed file gives pf15bit.
    masks555.masks = {0x7C00, 0x03E0, 0x001F};
    BmpFields v5With565 = Fields(16, 3);
    // At this size BuildBmp places the masks inside the header instead of after it.
    v5With565.headerSize = 124;
    const FormatCase cases[] = {
        {"1 bit", Fields(1), pf1bit},
        {"4 bits", Fields(4), pf4bit},
        {"8 bits", Fields(8), pf8bit},
        {"16 bits uncompressed", Fields(16), pf15bit},
        {"16 bits, bit fields 5-6-5", Fields(16, 3), pf16bit},
        {"16 bits, bit fields 5-6-5 in a 124-byte header", v5With565, pf16bit},
        {"16 bits, bit fields 5-5-5", masks555, pfCustom},
        {"24 bits", Fields(24), pf24bit},
        {"32 bits uncompressed", Fields(32), pf32bit},
        {"32 bits, bit fields", Fields(32, 3), pfCustom},
        {"RLE8", Fields(8, 1), pfDevice},
        {"RLE4", Fields(4, 2), pfDevice},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadBitmap(BuildBmp(c.fields))->PixelFormat(), c.expected);
    }

    TBitmap fresh;
    EXPECT_EQ(fresh.PixelFormat(), pfDevice) << "empty, new";
    // Setting a format on an empty bitmap is remembered, although there are no pixels to convert.
    fresh.SetPixelFormat(pf1bit);
    EXPECT_EQ(fresh.PixelFormat(), pf1bit) << "empty, after a reduction";
    TBitmap sized;
    sized.SetSize(3, 3);
    EXPECT_EQ(sized.PixelFormat(), pfDevice) << "device-dependent";
    EXPECT_EQ(LoadBitmap({})->PixelFormat(), pfDevice) << "0-byte file";
}

namespace {

// Kind and message are both compared, so the right failure with the wrong text does not pass.
struct FailureCase {
    const char* name;
    Bytes file;
    Failure failure;
    const char* text;
};

// Cuts a well-formed file short; its own size field keeps stating the full length. The size must
// be below the built length, as resize would otherwise append zeros. The pal8 file has 14 + 40 +
// 1024 + 8 = 1086 bytes, so a cut at 154 leaves 100 bytes of its colour table.
Bytes Truncated(const BmpFields& fields, std::size_t size) {
    Bytes file = BuildBmp(fields);
    file.resize(size);
    return file;
}

// Patches the little-endian size field at bytes 14 to 17 of a finished file, which must reach that
// far. Setting headerSize in the fields would make BuildBmp really allocate a header of that
// length, almost 4 GB for 0xFFFFFFF0.
Bytes WithHeaderSize(Bytes file, std::uint32_t size) {
    for (std::size_t i = 0; i < 4; ++i) {
        file[14 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return file;
}

// Works on its own copy of the fields, so one base such as pal8 serves many cases. The change
// comes before building, so the offsets BuildBmp computes fit the altered header.
template <class Change>
Bytes Changed(BmpFields fields, Change change) {
    change(fields);
    return BuildBmp(fields);
}

}  // namespace

// Each broken file is read twice, once as a whole bitmap and once by ReadBmpInfo alone, and both
// must fail with the same kind and text.
TEST(BmpReader, FailsAsTheFailureTableSays) {
    const BmpFields pal8 = Fields(8);
    BmpFields masked = Fields(16, 3);
    // Long enough to hold both headers, so it is the missing signature that fails and not the
    // length.
    Bytes text(64, 'x');
    Bytes notBm = BuildBmp(pal8);
    notBm[1] = 'A';
    const FailureCase cases[] = {
        {"text file", text, Failure::InvalidGraphic, kNotValid},
        {"not BM", notBm, Failure::InvalidGraphic, kNotValid},
        {"planes 2", Changed(pal8, [](BmpFields& s) { s.planes = 2; }), Failure::InvalidGraphic,
         kNotValid},
        {"1 byte", Truncated(pal8, 1), Failure::ReadError, kReadError},
        {"10 bytes", Truncated(pal8, 10), Failure::ReadError, kReadError},
        {"13 bytes", Truncated(pal8, 13), Failure::ReadError, kReadError},
        {"ends within the header size", Truncated(pal8, 16), Failure::ReadError, kReadError},
        {"ends within the header", Truncated(pal8, 40), Failure::ReadError, kReadError},
        {"ends within the masks", Truncated(masked, 14 + 40 + 6), Failure::ReadError, kReadError},
        {"ends within the colour table", Truncated(pal8, 14 + 40 + 100), Failure::ReadError,
         kReadError},
        {"header size 20", Changed(pal8, [](BmpFields& s) { s.headerSize = 20; }),
         Failure::InvalidGraphic, kNotValid},
        {"header size 0", Changed(pal8, [](BmpFields& s) { s.headerSize = 0; }),
         Failure::InvalidGraphic, kNotValid},
        {"header larger than the file", WithHeaderSize(BuildBmp(pal8), 0xFFFFFFF0),
         Failure::ReadError, kReadError},
        {"bit count 0", Changed(Fields(24), [](BmpFields& s) { s.bitCount = 0; }),
         Failure::InvalidGraphic, kNotValid},
        {"bit count 2", Changed(Fields(24), [](BmpFields& s) { s.bitCount = 2; }),
         Failure::InvalidGraphic, kNotValid},
        {"bit count 64", Changed(Fields(24), [](BmpFields& s) { s.bitCount = 64; }),
         Failure::InvalidGraphic, kNotValid},
        {"JPEG compression", Changed(Fields(24), [](BmpFields& s) { s.compression = 4; }),
         Failure::InvalidGraphic, kNotValid},
        {"PNG compression", Changed(Fields(24), [](BmpFields& s) { s.compression = 5; }),
         Failure::InvalidGraphic, kNotValid},
        {"bit fields with 8 bits", Changed(pal8, [](BmpFields& s) { s.compression = 3; }),
         Failure::InvalidGraphic, kNotValid},
        {"RLE8 with 4 bits", Changed(Fields(4), [](BmpFields& s) { s.compression = 1; }),
         Failure::InvalidGraphic, kNotValid},
        {"RLE4 with 24 bits", Changed(Fields(24), [](BmpFields& s) { s.compression = 2; }),
         Failure::InvalidGraphic, kNotValid},
        {"RLE stored from the top", Changed(Fields(8, 1), [](BmpFields& s) { s.height = -2; }),
         Failure::InvalidGraphic, kNotValid},
        {"width 0", Changed(pal8, [](BmpFields& s) { s.width = 0; }), Failure::InvalidGraphic,
         kNotValid},
        {"height 0", Changed(pal8, [](BmpFields& s) { s.height = 0; }), Failure::InvalidGraphic,
         kNotValid},
        {"negative width", Changed(pal8, [](BmpFields& s) { s.width = -4; }),
         Failure::InvalidGraphic, kNotValid},
        {"height INT32_MIN", Changed(pal8, [](BmpFields& s) { s.height = INT32_MIN; }),
         Failure::InvalidGraphic, kNotValid},
        {"colour count beyond the file",
         Changed(pal8, [](BmpFields& s) { s.coloursUsed = 0xFFFFFFFF; }), Failure::ReadError,
         kReadError},
        {"width x height beyond the cap",
         Changed(Fields(24),
                 [](BmpFields& s) {
                     // 300,000 bytes a row times 100,000 rows is 30,000,000,000 bytes, more than
                     // 32 bits can count, from a file that holds just a few pixels.
                     s.width = 100000;
                     s.height = 100000;
                 }),
         Failure::OutOfResources, kOutOfResources},
        {"largest width and height, 32 bits",
         Changed(Fields(32),
                 [](BmpFields& s) {
                     // Four bytes a pixel bring the total just under 2^64, which overflows a
                     // signed 64-bit product. The height is -INT32_MAX because that can still be
                     // negated; INT32_MIN cannot, and has its own case above with another failure.
                     s.width = INT32_MAX;
                     s.height = -INT32_MAX;
                     s.imageSize = 0xFFFFFFFF;
                 }),
         Failure::OutOfResources, kOutOfResources},
        {"RLE beyond the cap",
         Changed(Fields(8, 1),
                 [](BmpFields& s) {
                     // 4,900,000,000 pixels: in 32 bits the product would wrap to 605,032,704 and
                     // look far smaller. The compressed data is two bytes long, so the limit has
                     // to be applied to the stated size.
                     s.width = 70000;
                     s.height = 70000;
                 }),
         Failure::OutOfResources, kOutOfResources},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        TMemoryStream stream(c.file);
        // Capture hands the failure back as a value, so the checks below can go on after it.
        const Outcome outcome = Capture([&] { bitmap.LoadFromStream(stream); });
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_TRUE(bitmap.Empty()) << "a failed read leaves the bitmap as it was";
        // The header step finds every one of these before the pixels.
        TMemoryStream again(c.file);
        // Reads from a second stream over the same bytes, as the first one has already been used.
        const Outcome header = Capture([&] { ReadBmpInfo(again); });
        EXPECT_EQ(header.failure, c.failure);
        EXPECT_EQ(header.text, c.text);
    }
}

// An empty stream is not a read error, unlike a file of one byte: it clears the bitmap.
TEST(BmpReader, ZeroByteFileGivesAnEmptyBitmap) {
    TBitmap bitmap;
    // Gives the bitmap a size first, so that being empty afterwards is the work of the load.
    bitmap.SetSize(5, 5);
    int changes = 0;
    // Attached after SetSize, so the count covers the load alone, which must report exactly one
    // change.
    bitmap.OnChange = [&] { ++changes; };
    TMemoryStream empty;
    bitmap.LoadFromStream(empty);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Storage(), TBitmapStorage::Empty);
    EXPECT_EQ(changes, 1);
}

// One small picture is encoded in several depths and header forms and must come back pixel for
// pixel. Its width of 3 makes the row padding matter: 24-bit rows take 9 bytes and are stored as
// 12.
TEST(BmpReader, ReadsEveryUncompressedDepthAndBothRowOrders) {
    // A 3 x 2 picture: red green blue / yellow black white.
    const TColor picture[2][3] = {{kRed, kGreen, kBlue}, {kYellow, clBlack, clWhite}};
    const std::vector<TColor> table = {kRed, kGreen, kBlue, kYellow, clBlack, clWhite};
    // The raw value for palette depths is the colour's position in the table: yellow, at (0, 1),
    // gives 3. The picture is indexed row first.
    auto index = [&](int x, int y) {
        return static_cast<std::uint32_t>(std::find(table.begin(), table.end(), picture[y][x]) -
                                          table.begin());
    };
    // Five bits a channel with red on top: yellow becomes 31 << 10 | 31 << 5 = 0x7FE0. The reader
    // must bring 31 back to 255 for the comparison to hold.
    auto rgb16 = [&](int x, int y) {
        const TColor c = picture[y][x];
        return static_cast<std::uint32_t>((GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 |
                                          GetBValue(c) >> 3);
    };
    // Used for 32 bits too, where the fourth byte is then 0.
    auto bgr = [&](int x, int y) { return Bgr(picture[y][x]); };

    struct Case {
        const char* name;
        std::uint16_t bitCount;
        std::function<std::uint32_t(int, int)> value;
        std::uint32_t headerSize;
    };
    const Case cases[] = {
        {"4 bits", 4, index, 40},       {"8 bits", 8, index, 40},
        {"8 bits, OS/2", 8, index, 12}, {"8 bits, 108-byte header", 8, index, 108},
        {"16 bits", 16, rgb16, 40},     {"24 bits", 24, bgr, 40},
        {"24 bits, OS/2", 24, bgr, 12}, {"32 bits", 32, bgr, 40},
    };
    for (const Case& c : cases) {
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (topDown ? ", top-down" : ""));
            if (topDown && c.headerSize == 12) {
                continue;  // OS/2 heights are unsigned
            }
            BmpFields s;
            s.width = 3;
            s.height = 2;
            s.bitCount = c.bitCount;
            s.headerSize = c.headerSize;
            if (c.bitCount <= 8) {
                s.table = table;
                // Six entries are fewer than the depth allows, so the count has to be stated.
                s.coloursUsed = static_cast<std::uint32_t>(table.size());
                if (c.headerSize == 12) {
                    // Filled up to 256 entries, because the reader has to take the table's length
                    // from the depth.
                    s.table.resize(std::size_t{1} << c.bitCount, clBlack);  // no count field
                }
            }
            s.pixels = Rows(3, 2, c.bitCount, c.value);
            if (topDown) {
                s.height = -2;
                // Rows writes its last row first, so asking for row 1 - y puts the picture's top
                // row at the start of the data, as a negative height demands.
                s.pixels = Rows(3, 2, c.bitCount, [&](int x, int y) { return c.value(x, 1 - y); });
            }
            const auto bitmap = LoadBitmap(BuildBmp(s));
            // Stops before pixels are compared if the size is wrong. The height must read as 2 for
            // the stored -2 as well.
            ASSERT_EQ(bitmap->Width(), 3);
            ASSERT_EQ(bitmap->Height(), 2);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) {
                    EXPECT_EQ(bitmap->GetPixel(x, y), picture[y][x]) << x << "," << y;
                }
            }
        }
    }
}

TEST(BmpReader, HonoursMasksOfLongerHeadersAndBitFields) {
    // 32-bit pixels with red in the low byte and blue in the high one.
    const std::array<std::uint32_t, 3> masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    // At 40 bytes the masks follow the header; at the other sizes they are part of it.
    for (const std::uint32_t headerSize : {40u, 56u, 108u, 124u}) {
        SCOPED_TRACE(headerSize);
        BmpFields s;
        s.width = 1;
        s.height = 1;
        s.bitCount = 32;
        s.compression = 3;
        s.headerSize = headerSize;
        s.masks = masks;
        // Read as one little-endian value this is 0x00332211, so the red mask picks 0x11. A reader
        // that ignored the masks and assumed blue first would return RGB(0x33, 0x22, 0x11).
        s.pixels = {0x11, 0x22, 0x33, 0x00};
        EXPECT_EQ(LoadBitmap(BuildBmp(s))->GetPixel(0, 0), RGB(0x11, 0x22, 0x33));
    }
}

TEST(BmpReader, ShortPixelDataIsNoFailureAndTheRestReadsAsIndexZero) {
    BmpFields s = Fields(8);
    // Index 0 is blue and not black, so pixels left at index 0 can be told from pixels that are
    // simply black.
    s.table = {kBlue, clWhite};
    s.coloursUsed = 2;
    s.width = 4;
    s.height = 2;
    s.pixels = {1, 1, 1, 1};  // the bottom row only
    const auto bitmap = LoadBitmap(BuildBmp(s));
    // The four bytes present fill y = 1, as the bottom row is stored first; the top row is the one
    // that falls back to index 0.
    EXPECT_EQ(bitmap->GetPixel(0, 1), clWhite);
    EXPECT_EQ(bitmap->GetPixel(3, 0), kBlue);

    // The stated image size limits what is read even when the file has more.
    s.pixels = Bytes(8, 1);
    // All eight pixel bytes are in the file now, but a stated size of 4 covers one row of four, so
    // the top row must again read as index 0.
    s.imageSize = 4;
    const auto limited = LoadBitmap(BuildBmp(s));
    EXPECT_EQ(limited->GetPixel(0, 1), clWhite);
    EXPECT_EQ(limited->GetPixel(0, 0), kBlue);
}

TEST(BmpReader, ColourTableAndPalette) {
    BmpFields s = Fields(8);
    s.table = {kRed, kGreen, kBlue};
    s.coloursUsed = 3;
    // The last column uses index 7, which the table of three entries does not have.
    s.pixels = Rows(s.width, s.height, 8, [](int x, int) { return x == 3 ? 7u : 2u; });
    const auto bitmap = LoadBitmap(BuildBmp(s));
    EXPECT_EQ(bitmap->Palette(), s.table);
    EXPECT_EQ(bitmap->GetPixel(0, 0), kBlue);
    EXPECT_EQ(bitmap->GetPixel(3, 0), clBlack) << "an index past the table reads as black";

    // Pixels of 24 bits need no table, yet one listed in the file must still turn up as the
    // palette; without one the palette is empty.
    BmpFields listed = Fields(24);
    listed.table = {kYellow, kBlue};
    listed.coloursUsed = 2;
    EXPECT_EQ(LoadBitmap(BuildBmp(listed))->Palette(), listed.table);
    EXPECT_TRUE(LoadBitmap(BuildBmp(Fields(24)))->Palette().empty());
}

TEST(BmpReader, PixelsStartAtTheFileHeaderOffsetWhenItIsSound) {
    // Four unused bytes lie between the colour table and the pixels.
    BmpFields s = Fields(8);
    // The gap bytes are 2 and the pixel bytes 1, so the colour read shows where reading began: red
    // for the gap, white for the real pixels.
    s.table = {clBlack, clWhite, kRed};
    s.coloursUsed = 3;
    s.width = 4;
    s.height = 1;
    s.gap = {2, 2, 2, 2};
    s.pixels = {1, 1, 1, 1};
    EXPECT_EQ(LoadBitmap(BuildBmp(s))->GetPixel(0, 0), clWhite) << "offset after the gap";

    // An offset that is 0, inside the headers or past the end is not used:
    // the pixels follow the colour table (here: the gap bytes).
    const std::size_t tableEnd = 14 + 40 + 3 * 4;
    // The table ends at byte 66 and the file at 74. Hence 65 falls on the table's last byte and
    // 10000 lies past the end, while 0 and 10 point into the file header or before it.
    for (const std::uint32_t offset : {0u, 10u, static_cast<std::uint32_t>(tableEnd - 1), 10000u}) {
        SCOPED_TRACE(offset);
        s.pixelOffset = offset;
        EXPECT_EQ(LoadBitmap(BuildBmp(s))->GetPixel(0, 0), kRed);
    }
}

namespace {

// Wraps a hand-written compressed stream in a valid file. The grey table gives each index its own
// colour, which lets Indices read the indices back.
BmpFields Rle(std::uint16_t bitCount, int width, int height, Bytes data) {
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bitCount = bitCount;
    s.compression = bitCount == 8 ? 1 : 2;
    s.table = Greys(bitCount == 8 ? 256 : 16);
    s.coloursUsed = bitCount == 8 ? 256 : 16;
    // Compressed data states its size; a computed one would cut it short.
    s.imageSize = static_cast<std::uint32_t>(data.size());
    // Moved last, since the line above still needs the data's size.
    s.pixels = std::move(data);
    return s;
}

// The indices of a decoded RLE picture, row by row from the top.
std::vector<std::vector<int>> Indices(const TBitmap& bitmap, int levels) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Undoes Greys: with 16 levels index 5 is grey 85, and 85 * 15 / 255 is 5 again.
            // levels must be the size of the table the picture was built with, or the indices come
            // out wrong.
            rows.back().push_back(GetRValue(bitmap.GetPixel(x, y)) * (levels - 1) / 255);
        }
    }
    return rows;
}

using Grid = std::vector<std::vector<int>>;

}  // namespace

// Damaged streams are no failure here: loading must succeed, keep what was decoded up to the
// damage and leave the remaining pixels at index 0.
TEST(RleDecoding, EscapesAndCorruptStreams) {
    struct Case {
        const char* name;
        BmpFields fields;
        Grid expected;  // top row first
    };
    // Decoding starts in the bottom row, so a stream's first pixels show up in the last row of the
    // grid. In the delta case, 1, 4 writes one pixel and moves to x = 1; 0, 2, 2, 1 then goes two
    // right and one up, so the 8 lands at x = 3 of the top row. Runs do not wrap: 9, 1 in a row of
    // three writes three pixels, and the 1, 2 after it is lost, because only 0, 0 starts the next
    // row.
    const Case cases[] = {
        {"RLE8 runs and end of line",
         Rle(8, 4, 2, {2, 5, 2, 6, 0, 0, 4, 9, 0, 1}),
         {{9, 9, 9, 9}, {5, 5, 6, 6}}},
        {"RLE8 absolute run with padding",
         Rle(8, 4, 2, {0, 3, 1, 2, 3, 0, 1, 7, 0, 1}),
         {{0, 0, 0, 0}, {1, 2, 3, 7}}},
        {"RLE8 delta skips pixels (index 0)",
         Rle(8, 4, 2, {1, 4, 0, 2, 2, 1, 1, 8, 0, 1}),
         {{0, 0, 0, 8}, {4, 0, 0, 0}}},
        {"RLE8 end of bitmap leaves the rest",
         Rle(8, 4, 2, {4, 3, 0, 1, 4, 9}),
         {{0, 0, 0, 0}, {3, 3, 3, 3}}},
        {"RLE4 runs alternate nibbles", Rle(4, 5, 1, {5, 0x12, 0, 1}), {{1, 2, 1, 2, 1}}},
        {"RLE4 odd absolute run with padding",
         Rle(4, 4, 1, {0, 3, 0x34, 0x50, 1, 0x66, 0, 1}),
         {{3, 4, 5, 6}}},
        {"a run past the row end is cut there",
         Rle(8, 3, 2, {9, 1, 1, 2, 0, 0, 1, 3}),
         {{3, 0, 0}, {1, 1, 1}}},
        {"an absolute run past the row end is cut there",
         Rle(8, 2, 1, {0, 4, 5, 6, 7, 8, 1, 9}),
         {{5, 6}}},
        {"a delta past the last row ends decoding",
         Rle(8, 2, 2, {2, 1, 0, 2, 0, 200, 2, 5}),
         {{0, 0}, {1, 1}}},
        {"a delta past the row end skips the rest of the row",
         Rle(8, 2, 2, {1, 1, 0, 2, 250, 0, 1, 4, 0, 0, 2, 6}),
         {{6, 6}, {1, 0}}},
        {"data ending inside an absolute run", Rle(8, 4, 1, {0, 4, 7, 7}), {{7, 7, 0, 0}}},
        {"data ending inside a delta", Rle(8, 2, 1, {1, 3, 0, 2, 1}), {{3, 0}}},
        {"no data at all", Rle(8, 2, 1, {}), {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bitmap = LoadBitmap(BuildBmp(c.fields));
        // Compressed files end up device-dependent, which matches the pfDevice expected for them
        // in the format test.
        EXPECT_EQ(bitmap->Storage(), TBitmapStorage::DeviceDependent);
        // The level count follows the same rule by which Rle chose its table size.
        EXPECT_EQ(Indices(*bitmap, c.fields.bitCount == 8 ? 256 : 16), c.expected);
    }
}
