/*
 * Unpacks a gzip member held in memory. Gunzip steps over the optional header fields, takes the
 * checksum and size from the last eight bytes, and has Inflate unpack what lies between. The
 * claimed size is tested before memory is reserved for it, and the result must match both size and
 * checksum.
 */
#include "formats/read/Gzip.h"

#include <memory>

#include "formats/Crc32.h"
#include "formats/read/FontLimits.h"
#include "formats/read/Inflate.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr std::uint8_t kMagic0 = 0x1F;
constexpr std::uint8_t kMagic1 = 0x8B;
constexpr std::uint8_t kDeflate = 8;
constexpr std::size_t kHeaderBytes = 10;
constexpr std::size_t kTrailerBytes = 8;  // CRC-32 and the unpacked size
// Deflate never packs better than about 1,032 to 1, so a size claimed
// beyond that is a lie to be refused before it is allocated.
constexpr std::uint64_t kBestRatio = 1032;

enum Flags : std::uint8_t {
    kHeaderCrc = 1 << 1,
    kExtra = 1 << 2,
    kName = 1 << 3,
    kComment = 1 << 4,
};

}  // namespace

bool LooksLikeGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == kMagic0 && bytes[1] == kMagic1;
}

std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes, std::string_view title) {
    auto invalid = [&]() { vcl::Raise(vcl::ReaderFault::InvalidFont, title); };
    const vcl::ByteReader reader(bytes);
    // From here on there are at least 18 bytes, so the flags and both trailer numbers can be read.
    if (!LooksLikeGzip(bytes) || reader.U8(2) != kDeflate ||
        bytes.size() < kHeaderBytes + kTrailerBytes) {
        invalid();
    }
    const std::uint8_t flags = bytes[3];
    std::size_t at = kHeaderBytes;
    if ((flags & kExtra) != 0) {
        const std::optional<std::uint16_t> length = reader.U16(at);
        if (!length) {
            invalid();
        }
        // The field is its two length bytes and then the data: a length of 6 moves on by 8.
        at += 2 + *length;
    }
    // The header stores the name before the comment, so the order of this list matters.
    for (const std::uint8_t text : {kName, kComment}) {
        if ((flags & text) == 0) {
            continue;
        }
        while (at < bytes.size() && bytes[at] != 0) {
            ++at;
        }
        // With no zero found this goes one past the end; the test after the header fields refuses
        // that.
        ++at;  // the terminating zero
    }
    if ((flags & kHeaderCrc) != 0) {
        at += 2;
    }
    if (at > bytes.size() || bytes.size() - at < kTrailerBytes) {
        invalid();
    }
    const std::size_t packed = bytes.size() - at - kTrailerBytes;
    const std::uint32_t crc = *reader.U32(bytes.size() - kTrailerBytes);
    const std::uint32_t size = *reader.U32(bytes.size() - 4);
    // For 10 packed bytes the most accepted is 10 * 1032 + 64 = 10384; the 64 gives very short
    // streams some room.
    if (size > packed * kBestRatio + 64) {
        invalid();
    }
    if (size > font_limits::kMaxUnpackedBytes) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    std::optional<std::vector<std::uint8_t>> unpacked = Inflate(bytes.subspan(at, packed), size);
    if (!unpacked || unpacked->size() != size || Crc32(*unpacked) != crc) {
        invalid();
    }
    return std::move(*unpacked);
}

}  // namespace formats
