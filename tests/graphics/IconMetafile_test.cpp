// The icon and metafile readers: what they accept, how they fail, the size
// they report and the icon preview.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "MetafileIconData.h"
#include "vcl/graphics/IconReader.h"

using namespace vcl;

namespace {

// Feeds small hand-built icons and metafiles, intact, cut short or with a field changed, to TIcon
// and TMetafile, and checks how loading ends, the size reported and the decoded icon pixels. Read
// wraps the bytes in a memory stream and lets Capture turn the result of LoadFromStream into an
// Outcome, so that a failing load can be compared as data instead of ending the test. Patched
// derives damaged files from good ones, and tables of Case pair a file with the failure and text
// it must give.
template <class Graphic>
Outcome Read(const Bytes& bytes, Graphic& graphic) {
    TMemoryStream stream(bytes);
    return Capture([&] { graphic.LoadFromStream(stream); });
}

// Changes its own copy, writing size bytes from at on, lowest byte first: 60 at 48 becomes 3C 00
// 00 00. The range must lie inside the bytes, as nothing here checks or extends it.
Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

struct Case {
    const char* name;
    Bytes file;
    Failure failure;
    const char* text;
};

}  // namespace

TEST(Icon, AcceptsWhatTheRulesAcceptAndFailsAsTheTableSays) {
    // The six-byte case claims 0x0909 entries and holds none, yet it loads: the header alone is
    // enough when its type is 0 or 1. Four bytes end inside that header, which gives a read error
    // although the type in them is valid.
    const Case cases[] = {
        {"an icon", BuildIcon(1), Failure::None, ""},
        {"resource type 0", BuildIcon(0), Failure::None, ""},
        {"only the six-byte header", Bytes{0, 0, 1, 0, 9, 9}, Failure::None, ""},
        {"a cursor (type 2)", BuildIcon(2), Failure::InvalidGraphic, "Icon image is not valid"},
        {"type 0xFFFF", Patched(BuildIcon(), 2, 0xFFFF, 2), Failure::InvalidGraphic,
         "Icon image is not valid"},
        {"4 bytes", Bytes{0, 0, 1, 0}, Failure::ReadError, "Stream read error"},
        {"empty", Bytes{}, Failure::ReadError, "Stream read error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIcon icon;
        int changes = 0;
        icon.OnChange = [&] { ++changes; };
        const Outcome outcome = Read(c.file, icon);
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(changes, c.failure == Failure::None ? 1 : 0);
    }
}

TEST(Icon, ReportsItsFirstEntrySizeAndDrawsForAPreview) {
    TIcon icon;
    ASSERT_EQ(Read(BuildIcon(), icon).failure, Failure::None);
    EXPECT_EQ(icon.Width(), 2);
    EXPECT_EQ(icon.Height(), 2);
    const auto image = DecodeIconImage(icon, RGB(1, 2, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(image->GetPixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(image->GetPixel(0, 1), RGB(0, 255, 0));
    EXPECT_EQ(image->GetPixel(1, 1), RGB(1, 2, 3)) << "masked: the background";

    // A directory entry width of 0 means 256; no entry means no size.
    TIcon big;
    // Just one byte is patched; the default of four would clear the height next to it as well.
    Read(Patched(BuildIcon(), 6, 0, 1), big);
    EXPECT_EQ(big.Width(), 256);
    TIcon bare;
    Read(Bytes{0, 0, 1, 0, 0, 0}, bare);
    EXPECT_EQ(bare.Width(), 0);
    EXPECT_FALSE(DecodeIconImage(bare, clWhite));

    // Entries pointing outside the file or claiming huge sizes draw nothing.
    for (const auto& [at, value] : {std::pair<std::size_t, std::uint32_t>{18, 0xFFFFFFF0},
                                    {14, 0xFFFFFFFF},
                                    {26, 0x7FFFFFFF},
                                    {30, 0x80000000}}) {
        // The offsets are the entry's image offset (18) and image size (14), then the width (26)
        // and height (30) in the bitmap header, which starts at 22. Loading accepts all four
        // files; the damage shows when the image is decoded.
        SCOPED_TRACE(at);
        TIcon hostile;
        ASSERT_EQ(Read(Patched(BuildIcon(), at, value), hostile).failure, Failure::None);
        EXPECT_FALSE(DecodeIconImage(hostile, clWhite));
    }
}

TEST(Metafile, ReadsByContentAndFailsAsTheTableSays) {
    Bytes emfShort = BuildEmf();
    emfShort.resize(emfShort.size() - 4);
    Bytes badRecord = Patched(BuildEmf(), 100 + 4, 10);  // size not a multiple of 4
    Bytes noEof = Patched(BuildEmf(), 112, 70);          // last record not EMR_EOF
    // The bare Windows metafile is patched before the placeable header goes in front, so these
    // offsets count from the Windows header: 2 is its length in words, 18 the size of the end
    // record and 22 that record's function.
    Bytes wmfBadHeader = BuildPlaceable(Patched(BuildWmf(), 2, 8, 2));
    Bytes wmfBadRecord = BuildPlaceable(Patched(BuildWmf(), 18, 2));
    Bytes wmfNoEnd = BuildPlaceable(Patched(BuildWmf(), 22, 0x0102, 2));
    Bytes badChecksum = BuildPlaceable();
    badChecksum[20] ^= 1;
    Bytes badKey = BuildPlaceable();
    badKey[0] = 0;
    const Case cases[] = {
        {"enhanced", BuildEmf(), Failure::None, ""},
        {"placeable", BuildPlaceable(), Failure::None, ""},
        {"enhanced, shorter than its total size", emfShort, Failure::ReadError,
         "Stream read error"},
        {"enhanced, total size below 100", Patched(BuildEmf(), 48, 60), Failure::InvalidGraphic,
         "Metafile is not valid"},
        {"enhanced, total size far beyond the file", Patched(BuildEmf(), 48, 0xFFFFFFFF),
         Failure::ReadError, "Stream read error"},
        {"enhanced, bad record size", badRecord, Failure::InvalidGraphic, "Metafile is not valid"},
        {"enhanced, no end-of-file record", noEof, Failure::InvalidGraphic,
         "Metafile is not valid"},
        {"Windows metafile without placeable header", BuildWmf(), Failure::InvalidGraphic,
         "Metafile is not valid"},
        {"wrong placeable key", badKey, Failure::InvalidGraphic, "Metafile is not valid"},
        {"wrong checksum", badChecksum, Failure::InvalidGraphic, "Metafile is not valid"},
        {"shorter than 22 bytes", Bytes(21, 0), Failure::InvalidGraphic, "Metafile is not valid"},
        {"empty", Bytes{}, Failure::InvalidGraphic, "Metafile is not valid"},
        {"placeable with a bad Windows header", wmfBadHeader, Failure::InvalidGraphic,
         "Metafile is not valid"},
        {"placeable with a record too small", wmfBadRecord, Failure::InvalidGraphic,
         "Metafile is not valid"},
        {"placeable without an end record", wmfNoEnd, Failure::InvalidGraphic,
         "Metafile is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMetafile metafile;
        const Outcome outcome = Read(c.file, metafile);
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.text, c.text);
    }
}

TEST(Metafile, ReportsItsSize) {
    TMetafile emf;
    ASSERT_EQ(Read(BuildEmf(), emf).failure, Failure::None);
    EXPECT_TRUE(emf.Enhanced());
    // Bounds 0 .. 31 include both ends, hence 32 pixels. The frame agrees: 846 hundredths of a
    // millimetre at 96 pixels an inch are 31.97.
    EXPECT_EQ(emf.Width(), 32);
    EXPECT_EQ(emf.Height(), 16);
    TMetafile wmf;
    ASSERT_EQ(Read(BuildPlaceable(), wmf).failure, Failure::None);
    EXPECT_FALSE(wmf.Enhanced());
    // 1440 units at 1440 an inch make one inch, which is 96 pixels at 96 an inch; 720 units make
    // 48.
    EXPECT_EQ(wmf.Width(), 96);
    EXPECT_EQ(wmf.Height(), 48);
}
