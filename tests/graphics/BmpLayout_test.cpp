// The bitmap file's headers as written for a writer and parsed back, and the
// bytes the parsers refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vcl/graphics/BmpLayout.h"

using namespace vcl;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes both headers into one buffer and parses each back. The numbers fit a real file: pixels
// start at 62 = 14 + 40 + 2 colours of 4 bytes, and 48 rows of 12 bytes make 576.
TEST(BmpLayout, HeadersWrittenAreTheHeadersParsed) {
    Bytes out;
    bmp::PutFileHeader(out, {1234, 62});
    bmp::InfoHeader written;
    written.width = 96;
    // Negative, to show that the sign survives the trip.
    written.height = -48;
    written.bitCount = 1;
    written.imageBytes = 576;
    written.coloursUsed = 2;
    written.coloursImportant = 2;
    bmp::PutInfoHeader(out, written);
    ASSERT_EQ(out.size(), bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes);

    const ByteReader bytes(out);
    const auto file = bmp::ParseFileHeader(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileBytes, 1234u);
    EXPECT_EQ(file->pixelOffset, 62u);
    // The info parser expects its header at the reader's start, so the 14 bytes of the file header
    // are cut off.
    const auto info = bmp::ParseInfoHeader(ByteReader(Bytes(out.begin() + 14, out.end())));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->headerBytes, bmp::kInfoHeaderBytes);
    EXPECT_EQ(info->width, 96);
    EXPECT_EQ(info->height, -48);
    EXPECT_EQ(info->planes, 1);
    EXPECT_EQ(info->bitCount, 1);
    EXPECT_EQ(info->compression, 0u);
    EXPECT_EQ(info->imageBytes, 576u);
    EXPECT_EQ(info->xDotsPerMetre, bmp::kDotsPerMetre);
    EXPECT_EQ(info->coloursUsed, 2u);
    EXPECT_EQ(info->coloursImportant, 2u);
}

// Starts from headers that are whole and spoils one thing at a time.
TEST(BmpLayout, ShortOrForeignBytesParseAsNothing) {
    Bytes file;
    bmp::PutFileHeader(file, {14, 14});
    EXPECT_FALSE(bmp::ParseFileHeader(ByteReader(Bytes(file.begin(), file.end() - 1))));
    file[0] = 'P';
    EXPECT_FALSE(bmp::ParseFileHeader(ByteReader(file)));

    Bytes info;
    bmp::PutInfoHeader(info, {});
    EXPECT_FALSE(bmp::ParseInfoHeader(ByteReader(Bytes(info.begin(), info.end() - 1))));
    // Lowest byte of the little-endian header size.
    info[0] = 20;  // neither the 12-byte form nor at least 40
    EXPECT_FALSE(bmp::ParseInfoHeader(ByteReader(info)));
    info[0] = 12;  // the OS/2 form: 16-bit sizes
    // In this form width is at byte 4 and height at byte 6.
    info[4] = 5;
    info[6] = 7;
    const auto core = bmp::ParseInfoHeader(ByteReader(info));
    ASSERT_TRUE(core);
    EXPECT_EQ(core->width, 5);
    EXPECT_EQ(core->height, 7);
    // Three 32-bit masks from byte 30 would need 42 bytes; there are 40.
    EXPECT_FALSE(bmp::ParseMasks(ByteReader(info), 30));
}

}  // namespace
