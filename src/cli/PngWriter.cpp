/*
 * Builds a complete PNG in memory from the screen's pixels. Rows are packed into bits, wrapped in
 * a zlib stream that stores them uncompressed, and framed as chunks. Two checksums are needed:
 * Adler-32 over the unpacked rows inside the stream, and CRC-32 over each chunk.
 */
#include "cli/PngWriter.h"

#include <array>
#include <string>

namespace cli {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // The table is built on the first call and reused; each entry is the effect of shifting one
    // byte through the reflected polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so they fit the two 16-bit halves of
        // the result. A single byte of 1 gives a = 2, b = 2, hence 0x00020002.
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

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and data but not the length, so the start is noted after the length
    // is written. An offset is kept because the inserts may move the buffer.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> WritePng(const screen::ScreenBytes& pixels) {
    // Rows from the top, each after a filter byte of 0; in one-bit greyscale
    // 0 is black, so a black pixel is a clear bit.
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < screen::kHeight; ++y) {
        raw.push_back(0);
        for (int byte = 0; byte < screen::kWidth / 8; ++byte) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                // The leftmost pixel ends up in the highest bit: one black pixel followed by seven
                // white ones gives 0x7F.
                bits = static_cast<std::uint8_t>(
                    bits << 1 | (screen::IsBlack(pixels, byte * 8 + k, y) ? 0 : 1));
            }
            raw.push_back(bits);
        }
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01, 0x01};  // header; one final stored block
    // A stored block holds at most 65535 bytes, so this single block relies on the small screen.
    // The 624 bytes are 0x0270, written low byte first as 70 02, then the complement as 8F FD. The
    // Adler-32 that follows is high byte first.
    const auto length = static_cast<std::uint16_t>(raw.size());
    zlib.push_back(static_cast<std::uint8_t>(length));
    zlib.push_back(static_cast<std::uint8_t>(length >> 8));
    const auto inverse = static_cast<std::uint16_t>(~length);
    zlib.push_back(static_cast<std::uint8_t>(inverse));
    zlib.push_back(static_cast<std::uint8_t>(inverse >> 8));
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    PutBe32(zlib, Adler32(raw));

    std::vector<std::uint8_t> header;
    PutBe32(header, screen::kWidth);
    PutBe32(header, screen::kHeight);
    header.insert(header.end(),
                  {1, 0, 0, 0, 0});  // one bit, greyscale, deflate, no filter, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header chunk must come first and the empty end chunk last.
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace cli
