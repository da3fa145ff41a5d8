// The reduction to one bit per pixel: what it gives for each kind of
// bitmap, and what it leaves alone.
#include <gtest/gtest.h>

#include <set>

#include "BmpBuilder.h"
#include "GraphicsTestSupport.h"

using namespace vcl;

namespace {

// Builds small BMP files in memory, loads them, reduces them to one bit per pixel and checks the
// palette, the pixels and the number of change notifications. Indexed, TrueColour and Rle8 fill in
// the BmpFields that BuildBmp turns into file bytes, and LoadBitmap makes the bitmap under test.
// OnChange is hooked up only after loading, so the counters see the reduction alone. Later tests
// cover ReduceKeepingOriginal, which also hands back the unreduced picture, and Assign.
const TColor kBlue = RGB(0, 0, 255);
const TColor kYellow = RGB(255, 255, 0);
const TColor kGrey1 = RGB(60, 60, 60);
const TColor kGrey2 = RGB(200, 200, 200);

// Duplicates collapse in the set, so its size is the number of distinct colours that GetPixel
// reports.
std::set<TColor> Colours(const TBitmap& bitmap) {
    std::set<TColor> colours;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            colours.insert(bitmap.GetPixel(x, y));
        }
    }
    return colours;
}

// A 5 x 3 picture with a gradient of colours over its table.
BmpFields Indexed(std::uint16_t bitCount, std::vector<TColor> table) {
    BmpFields s;
    s.width = 5;
    s.height = 3;
    s.bitCount = bitCount;
    s.coloursUsed = static_cast<std::uint32_t>(table.size());
    // Taken before the table is moved from below, since the size of a moved-from vector cannot be
    // relied on. It must not be zero, because the pixels are computed modulo n.
    const auto n = static_cast<std::uint32_t>(table.size());
    s.table = std::move(table);
    // The remainder keeps each index inside the table: with six colours, pixel (4, 2) gives 6 % 6
    // = 0, and with one colour all pixels are 0.
    s.pixels =
        Rows(5, 3, bitCount, [n](int x, int y) { return static_cast<std::uint32_t>(x + y) % n; });
    return s;
}

// The listed colours are optional: pixels of these depths hold their own colour, so a table only
// affects which two colours the reduction picks.
BmpFields TrueColour(std::uint16_t bitCount, std::vector<TColor> listed = {}) {
    BmpFields s;
    s.width = 5;
    s.height = 3;
    s.bitCount = bitCount;
    s.table = listed;
    s.coloursUsed = static_cast<std::uint32_t>(listed.size());
    s.pixels = Rows(5, 3, bitCount, [bitCount](int x, int y) {
        // Largest at (4, 2), where 240 + 10 = 250 still fits in a byte.
        const std::uint32_t level = static_cast<std::uint32_t>(x * 60 + y * 5);
        // At 16 bits the level is cut to five bits and copied into three five-bit fields: 250 >> 3
        // = 31, and 31 * 0x421 = 0x7FFF. Otherwise the byte is repeated in all three channels, 250
        // giving 0xFAFAFA.
        return bitCount == 16 ? (level >> 3) * 0x421u : level * 0x010101u;
    });
    return s;
}

BmpFields Rle8() {
    BmpFields s;
    s.width = 4;
    s.height = 2;
    s.bitCount = 8;
    s.compression = 1;
    s.table = {kGrey1, kGrey2, kBlue, kYellow};
    s.coloursUsed = 4;
    // Pairs of count and value: the first coded row is 0 0 1 1, ended by 0, 0; the second is 2 2 3
    // 3, and 0, 1 ends the bitmap.
    s.pixels = {2, 0, 2, 1, 0, 0, 2, 2, 2, 3, 0, 1};
    // The length of run-length data does not follow from width and height, so it is stated.
    s.imageSize = static_cast<std::uint32_t>(s.pixels.size());
    return s;
}

// One file and the two palette entries expected after its reduction, in that order.
struct ReductionCase {
    const char* name;
    Bytes file;
    TColor first;
    TColor second;
};

}  // namespace

// The pair is the first two table entries where a table counts, and black and white for RLE8 or
// when no table is given. A table of one colour is completed with white, or with black when that
// colour is white itself.
TEST(Reduction, GivesTheColoursOfTheTable) {
    const std::vector<TColor> eight = {kGrey1, kGrey2, kBlue, kYellow, clBlack, clWhite};
    const ReductionCase cases[] = {
        {"8 bits, table begins black and white",
         BuildBmp(Indexed(8, {clBlack, clWhite, kBlue, kYellow})), clBlack, clWhite},
        {"8 bits, table begins with two greys", BuildBmp(Indexed(8, eight)), kGrey1, kGrey2},
        {"4 bits", BuildBmp(Indexed(4, {kYellow, kBlue, clWhite})), kYellow, kBlue},
        {"RLE8: exact black and white whatever the table", BuildBmp(Rle8()), clBlack, clWhite},
        {"24 bits, colour table listed", BuildBmp(TrueColour(24, {kBlue, kYellow})), kBlue,
         kYellow},
        {"32 bits, colour table listed", BuildBmp(TrueColour(32, {kGrey2, kGrey1})), kGrey2,
         kGrey1},
        {"16 bits, no colour table", BuildBmp(TrueColour(16)), clBlack, clWhite},
        {"24 bits, no colour table", BuildBmp(TrueColour(24)), clBlack, clWhite},
        {"32 bits, no colour table", BuildBmp(TrueColour(32)), clBlack, clWhite},
        {"palette of one colour: white second", BuildBmp(Indexed(8, {kBlue})), kBlue, clWhite},
        {"palette of white alone: black second", BuildBmp(Indexed(8, {clWhite})), clWhite, clBlack},
    };
    for (const ReductionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bitmap = LoadBitmap(c.file);
        const int width = bitmap->Width();
        const int height = bitmap->Height();
        int changes = 0;
        bitmap->OnChange = [&] { ++changes; };
        bitmap->SetPixelFormat(pf1bit);
        EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
        EXPECT_EQ(bitmap->Storage(), TBitmapStorage::DeviceIndependent);
        EXPECT_EQ(bitmap->BitCount(), 1);
        EXPECT_EQ(bitmap->Width(), width);
        EXPECT_EQ(bitmap->Height(), height);
        // Compared as a vector, so the right two colours in the wrong order fail too.
        EXPECT_EQ(bitmap->Palette(), (std::vector<TColor>{c.first, c.second}));
        const std::set<TColor> colours = Colours(*bitmap);
        // Only membership is checked, since a picture need not use both colours: the one-colour
        // tables leave every pixel at the first.
        for (const TColor colour : colours) {
            EXPECT_TRUE(colour == c.first || colour == c.second) << std::hex << colour;
        }
        // Format, palette and pixels all change, yet listeners hear of it once.
        EXPECT_EQ(changes, 1);
    }
}

TEST(Reduction, MapsEachPixelToTheNearerColour) {
    // Indexed: each table colour goes to the nearer of the first two.
    BmpFields s;
    s.width = 6;
    s.height = 1;
    s.bitCount = 8;
    s.table = {RGB(0, 0, 80),     RGB(250, 250, 0), RGB(0, 0, 120),
               RGB(200, 200, 40), RGB(10, 10, 10),  RGB(255, 255, 255)};
    s.coloursUsed = 6;
    // Six indices and two bytes of padding, as BMP rows fill whole groups of four bytes.
    s.pixels = {0, 1, 2, 3, 4, 5, 0, 0};
    auto indexed = LoadBitmap(BuildBmp(s));
    indexed->SetPixelFormat(pf1bit);
    // Entry 3, (200, 200, 40), is 50, 50 and 40 away from the second colour by channel but 200,
    // 200 and 40 from the first, so it takes the second. Entry 4, (10, 10, 10), is 10, 10 and 70
    // from the first and takes that.
    const std::vector<TColor> expected = {s.table[0], s.table[1], s.table[0],
                                          s.table[1], s.table[0], s.table[1]};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(indexed->GetPixel(x, 0), expected[static_cast<std::size_t>(x)]) << x;
    }

    // True colour: black or white by luminance (0.299 R + 0.587 G + 0.114 B).
    struct Pixel {
        TColor colour;
        TColor expected;
    };
    // The greys 127 and 128 pin the threshold. Pure green has a luminance of about 150 and turns
    // white; red has 76 and blue 29, so even magenta, at 105, stays black.
    const Pixel pixels[] = {
        {RGB(127, 127, 127), clBlack}, {RGB(128, 128, 128), clWhite}, {RGB(255, 255, 0), clWhite},
        {RGB(0, 0, 255), clBlack},     {RGB(0, 255, 0), clWhite},     {RGB(255, 0, 0), clBlack},
        {RGB(255, 0, 255), clBlack},   {RGB(0, 255, 255), clWhite},
    };
    for (const std::uint16_t bitCount : {24, 32}) {
        BmpFields t;
        t.width = static_cast<int>(std::size(pixels));
        t.height = 1;
        t.bitCount = bitCount;
        t.pixels = Rows(t.width, 1, bitCount, [&](int x, int) { return Bgr(pixels[x].colour); });
        auto bitmap = LoadBitmap(BuildBmp(t));
        bitmap->SetPixelFormat(pf1bit);
        for (int x = 0; x < t.width; ++x) {
            EXPECT_EQ(bitmap->GetPixel(x, 0), pixels[x].expected) << bitCount << " bits, " << x;
        }
    }
}

TEST(Reduction, LeavesOneBitBitmapsAlone) {
    BmpFields s;
    s.width = 9;
    s.height = 2;
    s.bitCount = 1;
    s.table = {kBlue, kYellow};
    // A checkerboard nine pixels wide, so each row runs one bit into a second byte.
    s.pixels = Rows(9, 2, 1, [](int x, int y) { return static_cast<std::uint32_t>(x + y) & 1u; });
    auto bitmap = LoadBitmap(BuildBmp(s));
    int changes = 0;
    bitmap->OnChange = [&] { ++changes; };
    bitmap->SetPixelFormat(pf1bit);
    EXPECT_EQ(changes, 0);
    // Blue and yellow must survive; a one-bit picture is not recoloured to black and white.
    EXPECT_EQ(bitmap->Palette(), s.table);
    EXPECT_EQ(bitmap->GetPixel(0, 0), kBlue);
    EXPECT_EQ(bitmap->GetPixel(1, 0), kYellow);

    // Reduced once, a second reduction changes nothing either.
    auto eight = LoadBitmap(BuildBmp(Indexed(8, {kGrey1, kGrey2})));
    eight->SetPixelFormat(pf1bit);
    // Attached after the first reduction, so the shared counter, still 0, would catch only the
    // second.
    eight->OnChange = [&] { ++changes; };
    eight->SetPixelFormat(pf1bit);
    EXPECT_EQ(changes, 0);
}

TEST(Reduction, EmptyStaysEmptyAndReportsOneBit) {
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "0-byte file" : "new bitmap");
        // Loading zero bytes gives an empty bitmap rather than an exception, and it must then
        // behave like a new one.
        auto bitmap = fromFile ? LoadBitmap({}) : std::make_unique<TBitmap>();
        bitmap->SetPixelFormat(pf1bit);
        EXPECT_TRUE(bitmap->Empty());
        // The format is recorded even though there are no pixels to convert.
        EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
        EXPECT_EQ(bitmap->GetPixel(0, 0), clInvalidPixel);
    }
}

TEST(Reduction, OnlyOneBitCanBeSet) {
    TBitmap bitmap;
    // Refused even for an empty bitmap, where no pixels would need converting.
    EXPECT_THROW(bitmap.SetPixelFormat(pf24bit), EInvalidOperation);
}

// A row is reduced a block at a time: rows wider than a block come out as if
// reduced pixel by pixel, across every block boundary.
TEST(Reduction, WideRowsComeOutWhole) {
    // 8205 pixels: two spans of 4096 and 13 more. The width is no multiple of eight either, so the
    // last byte of a reduced row is only partly used.
    constexpr int kWidth = 2 * 4096 + 13;
    // 37 and 256 share no factor, so 256 neighbouring columns take every grey level once, with
    // dark and light mixed throughout.
    auto grey = [](int x, int y) { return static_cast<std::uint8_t>((x * 37 + y * 11) % 256); };
    BmpFields s;
    s.width = kWidth;
    s.height = 2;
    s.bitCount = 24;
    s.pixels = Rows(kWidth, 2, 24, [&](int x, int y) {
        const std::uint8_t v = grey(x, y);
        return Bgr(RGB(v, v, v));
    });
    auto bitmap = LoadBitmap(BuildBmp(s));
    bitmap->SetPixelFormat(pf1bit);
    int wrong = 0;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The luminance weights add up to 1, so a grey's luminance is its level and 128 is the
            // first to turn white. Mismatches are counted to give one failure instead of
            // thousands.
            wrong += bitmap->GetPixel(x, y) != (grey(x, y) >= 128 ? clWhite : clBlack);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Reduction, LargePicturesLookUpWhatSmallOnesDecideAPixelAtATime) {
    // From 65536 pixels on, 8- and 16-bit pixels are decided by tables; the
    // same rows of a picture one row short of that are decided directly.
    for (const std::uint16_t bitCount : {8, 16}) {
        std::unique_ptr<TBitmap> reduced[2];
        // 256 * 255 = 65280 pixels stay below the limit and 256 * 256 = 65536 just reach it.
        for (const int height : {255, 256}) {
            BmpFields s;
            s.width = 256;
            s.height = height;
            s.bitCount = bitCount;
            if (bitCount == 8) {
                for (int i = 0; i < 256; ++i) {
                    s.table.push_back(RGB(i, (i * 7) % 256, 255 - i));
                }
                s.coloursUsed = 256;
            }
            s.pixels = Rows(256, height, bitCount, [](int x, int y) {
                // Depends on x and y but not on the height, so the 255 rows both pictures have
                // hold the same values.
                return static_cast<std::uint32_t>(x * 131 + y * 257) % 65536;
            });
            // Height 255 goes to slot 0 and height 256 to slot 1.
            reduced[height - 255] = LoadBitmap(BuildBmp(s));
            reduced[height - 255]->SetPixelFormat(pf1bit);
        }
        int differ = 0;
        for (int y = 0; y < 255; ++y) {
            for (int x = 0; x < 256; ++x) {
                differ += reduced[0]->GetPixel(x, y) != reduced[1]->GetPixel(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << bitCount << " bits";
        // Two pictures of one flat colour would also agree, so both colours must appear for the
        // comparison to mean something.
        EXPECT_GT(Colours(*reduced[1]).size(), 1u) << bitCount << " bits";
    }
}

// Keeping the picture as loaded beside its reduction: the reduced bitmap is
// what SetPixelFormat gives, and the original is handed back untouched.
TEST(KeepingOriginal, HandsBackThePixelsTheReductionReplaced) {
    const Bytes file = BuildBmp(TrueColour(24));
    // The same file is loaded three times: reduced the usual way, reduced keeping the original,
    // and left as loaded for reference.
    auto reducedAsUsual = LoadBitmap(file);
    reducedAsUsual->SetPixelFormat(pf1bit);
    auto bitmap = LoadBitmap(file);
    const auto untouched = LoadBitmap(file);

    const std::unique_ptr<TBitmap> original = bitmap->ReduceKeepingOriginal();

    // Stops the test here, because the lines below dereference the original.
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap->GetPixel(x, y), reducedAsUsual->GetPixel(x, y));
            EXPECT_EQ(original->GetPixel(x, y), untouched->GetPixel(x, y));
        }
    }
}

TEST(KeepingOriginal, HandsBackNothingWhenNothingIsReduced) {
    auto oneBit = LoadBitmap(BuildBmp(Indexed(1, {clBlack, clWhite})));
    EXPECT_EQ(oneBit->ReduceKeepingOriginal(), nullptr);
    TBitmap empty;
    EXPECT_EQ(empty.ReduceKeepingOriginal(), nullptr);
    // A null result therefore does not mean the format stayed as it was: an empty bitmap has no
    // original to return but still becomes pf1bit.
    EXPECT_EQ(empty.PixelFormat(), pf1bit) << "reduced as SetPixelFormat reduces it";
}

TEST(Assign, CopiesFormatTableAndPixelsAndStaysApart) {
    auto source = LoadBitmap(BuildBmp(Indexed(4, {kBlue, kYellow, kGrey1, kGrey2})));
    TBitmap copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.PixelFormat(), pf4bit);
    EXPECT_EQ(copy.Palette(), source->Palette());
    EXPECT_EQ(Colours(copy), Colours(*source));
    // Pixel (0, 0) has index 0, blue, in both bitmaps; if they shared storage, this write would
    // show up in the source.
    copy.SetPixel(0, 0, kYellow);
    EXPECT_EQ(source->GetPixel(0, 0), kBlue) << "the copy has pixels of its own";
}
