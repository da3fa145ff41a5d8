/*
 * Writes the two bitmap headers field by field, then the pixels in the order the image holds them.
 * Each pixel takes four bytes, so rows need no padding.
 */
#include "cli/BmpImage.h"

namespace cli {

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

// Lowest byte first, whatever the machine's own order: 54 in four bytes gives 36 00 00 00 in hex.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> BuildBmp32(const RgbImage& image) {
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(image.argb.size()) * 4;
    std::vector<std::uint8_t> file;
    file.reserve(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
    file.push_back('B');
    file.push_back('M');
    PutLe(file, static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes), 4);
    PutLe(file, 0, 4);
    PutLe(file, kFileHeaderBytes + kInfoHeaderBytes, 4);
    PutLe(file, kInfoHeaderBytes, 4);
    PutLe(file, static_cast<std::uint32_t>(image.width), 4);
    // A negative height marks the rows as top-down: 48 is stored as FFFFFFD0.
    PutLe(file, static_cast<std::uint32_t>(-image.height), 4);  // rows from the top
    PutLe(file, 1, 2);                                          // planes
    PutLe(file, 32, 2);                                         // bit count
    for (int i = 0; i < 6; ++i) {
        PutLe(file, 0, 4);  // no compression, sizes, resolutions, no colour table
    }
    for (const std::uint32_t pixel : image.argb) {
        // The mask clears alpha: FF112233 is written as 33 22 11 00.
        PutLe(file, pixel & 0xFFFFFFu, 4);  // blue, green, red, 0
    }
    return file;
}

}  // namespace cli
