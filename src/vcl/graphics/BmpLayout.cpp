/*
 * Converts bitmap headers between their little-endian bytes and plain structs. The parsing half
 * checks that a whole header fits before it dereferences any field, so input that is too short
 * yields nothing instead of a partly filled struct. The writing half appends fields in the same
 * order as the offsets the parsers read.
 */
#include "vcl/graphics/BmpLayout.h"

#include "vcl/graphics/ByteWriter.h"

namespace vcl::bmp {

std::optional<FileHeader> ParseFileHeader(const ByteReader& bytes) {
    // The size test must come first: the two dereferences after it rely on it having passed.
    if (!bytes.Fits(0, kFileHeaderBytes) || *bytes.U8(0) != 'B' || *bytes.U8(1) != 'M') {
        return std::nullopt;
    }
    return FileHeader{*bytes.U32(2), *bytes.U32(10)};
}

std::optional<InfoHeader> ParseInfoHeader(const ByteReader& bytes) {
    const auto headerBytes = bytes.U32(0);
    if (!headerBytes) {
        return std::nullopt;
    }
    InfoHeader h;
    h.headerBytes = *headerBytes;
    if (h.headerBytes == kCoreHeaderBytes) {
        if (!bytes.Fits(0, kCoreHeaderBytes)) {
            return std::nullopt;
        }
        // The 12-byte form stores unsigned 16-bit sizes, so its height never turns negative and
        // its rows run from the bottom. Compression and colour counts keep their default of 0.
        h.width = *bytes.U16(4);
        h.height = *bytes.U16(6);
        h.planes = *bytes.U16(8);
        h.bitCount = *bytes.U16(10);
        h.xDotsPerMetre = 0;
        h.yDotsPerMetre = 0;
        return h;
    }
    if (h.headerBytes < kInfoHeaderBytes || !bytes.Fits(0, kInfoHeaderBytes)) {
        return std::nullopt;
    }
    h.width = *bytes.I32(4);
    h.height = *bytes.I32(8);
    h.planes = *bytes.U16(12);
    h.bitCount = *bytes.U16(14);
    h.compression = *bytes.U32(16);
    h.imageBytes = *bytes.U32(20);
    h.xDotsPerMetre = *bytes.I32(24);
    h.yDotsPerMetre = *bytes.I32(28);
    h.coloursUsed = *bytes.U32(32);
    h.coloursImportant = *bytes.U32(36);
    return h;
}

std::uint64_t TableColours(const InfoHeader& header) {
    if (header.coloursUsed != 0) {
        return header.coloursUsed;
    }
    // A 4-bit header that states no count gives 1 << 4 = 16 colours, a 24-bit one gives 0.
    return header.bitCount <= 8 ? std::uint64_t{1} << header.bitCount : 0;
}

std::optional<std::array<std::uint32_t, 3>> ParseMasks(const ByteReader& bytes,
                                                       std::size_t offset) {
    if (!bytes.Fits(offset, kMaskBytes)) {
        return std::nullopt;
    }
    return std::array<std::uint32_t, 3>{*bytes.U32(offset), *bytes.U32(offset + 4),
                                        *bytes.U32(offset + 8)};
}

void PutFileHeader(std::vector<std::uint8_t>& out, const FileHeader& header) {
    out.push_back('B');
    out.push_back('M');
    PutU32(out, header.fileBytes);
    PutU32(out, 0);  // reserved
    PutU32(out, header.pixelOffset);
}

void PutInfoHeader(std::vector<std::uint8_t>& out, const InfoHeader& header) {
    PutU32(out, header.headerBytes);
    PutU32(out, static_cast<std::uint32_t>(header.width));
    // The cast keeps the bit pattern, so a negative height reads back unchanged through I32.
    PutU32(out, static_cast<std::uint32_t>(header.height));
    PutU16(out, header.planes);
    PutU16(out, header.bitCount);
    PutU32(out, header.compression);
    PutU32(out, header.imageBytes);
    PutU32(out, static_cast<std::uint32_t>(header.xDotsPerMetre));
    PutU32(out, static_cast<std::uint32_t>(header.yDotsPerMetre));
    PutU32(out, header.coloursUsed);
    PutU32(out, header.coloursImportant);
}

}  // namespace vcl::bmp
