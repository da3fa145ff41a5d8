/*
 * Packs the picture into rows of bits, puts a filter byte before each and wraps the result as a
 * zlib stream of stored blocks. That stream becomes the one IDAT chunk between IHDR and IEND.
 * Numbers in the PNG and the closing Adler-32 have their high byte first, but the block lengths
 * inside deflate have their low byte first.
 */
#include "formats/write/PngWriter.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "formats/Crc32.h"
#include "formats/Layouts.h"

namespace formats {

namespace {

// A stored block gives its length in 16 bits, so longer data must be split.
constexpr std::size_t kMaxStoredBlock = 65535;

// Reducing at each byte keeps both sums below 65521, so b fits the upper half. The single byte 1
// gives a = 2 and b = 2, hence 0x00020002.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the CRC covers type and data; start is therefore taken
// after the length is written. type must have four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(std::span(out).subspan(start)));
}

}  // namespace

std::vector<std::uint8_t> WritePng(const render::MonoImage& picture) {
    // Rows from the top, each after a filter byte of 0; in one-bit greyscale
    // 0 is black, so the rows are those of PBM with every bit turned over.
    const Layout rows{
        .width = picture.width, .height = picture.height, .packing = Packing::RowsMsb};
    const std::vector<std::uint8_t> packed = Pack(picture, rows);
    // Bytes in a packed row, padding included: 12 for a width of 96.
    const auto stride = packed.size() / static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> raw;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        if (i % stride == 0) {
            raw.push_back(0);
        }
        raw.push_back(static_cast<std::uint8_t>(~packed[i]));
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};  // deflate, no preset dictionary
    for (std::size_t start = 0; start < raw.size(); start += kMaxStoredBlock) {
        const std::size_t size = std::min(kMaxStoredBlock, raw.size() - start);
        // 70,000 bytes make a block of 65,535 marked 0 and one of 4,465 marked 1.
        zlib.push_back(start + size == raw.size() ? 1 : 0);  // final block or not; stored
        const auto length = static_cast<std::uint16_t>(size);
        // Deflate repeats the length with its bits inverted, and decoders reject a block where the
        // two disagree.
        const auto inverse = static_cast<std::uint16_t>(~length);
        zlib.insert(zlib.end(),
                    {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                     static_cast<std::uint8_t>(inverse), static_cast<std::uint8_t>(inverse >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(start),
                    raw.begin() + static_cast<std::ptrdiff_t>(start + size));
    }
    // Taken over the rows before they were cut into blocks, since decoders check what they have
    // unpacked.
    PutBe32(zlib, Adler32(raw));

    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(picture.width));
    PutBe32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(),
                  {1, 0, 0, 0, 0});  // one bit, greyscale, deflate, no filter, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace formats
