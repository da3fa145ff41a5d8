/*
 * Builds a whole BMP in memory from a black-and-white picture. The sizes are worked out first,
 * because the file header needs the total size and the pixel offset before any pixel is written.
 * The headers, the two colours and the rows then follow in file order, and a set bit stands for
 * white.
 */
#include "formats/write/BmpWriter.h"

#include "vcl/graphics/BmpLayout.h"
#include "vcl/graphics/ByteWriter.h"

namespace formats {

namespace {

namespace bmp = vcl::bmp;

constexpr std::uint32_t kColourTableBytes = 2 * 4;

}  // namespace

std::vector<std::uint8_t> WriteBmp(const render::MonoImage& picture) {
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    // Rounds the row up to whole 32-bit words: a width of 33 gives 64 / 32 * 4 = 8 bytes.
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t pixelBytes = stride * height;
    const std::uint32_t offset = bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes + kColourTableBytes;

    std::vector<std::uint8_t> out;
    out.reserve(offset + pixelBytes);
    bmp::PutFileHeader(out, {offset + pixelBytes, offset});
    bmp::InfoHeader header;
    header.width = picture.width;
    header.height = picture.height;  // positive: rows from the bottom
    header.bitCount = 1;
    header.imageBytes = pixelBytes;
    header.coloursUsed = 2;
    header.coloursImportant = 2;
    bmp::PutInfoHeader(out, header);
    vcl::PutU32(out, 0x00000000u);  // index 0: black
    vcl::PutU32(out, 0x00FFFFFFu);  // index 1: white
    for (int y = picture.height - 1; y >= 0; --y) {
        // Starts at zero, so black pixels and the padding need no writing.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.Black(x, y)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace formats
