// The bitmap file's byte layout: the sizes of its headers and their fields,
// parsed over ByteReader and written for writers. The one description of
// those bytes that the BMP reader, the clipboard's bitmaps and vux's BMP
// writer share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vcl/graphics/ByteReader.h"

namespace vcl::bmp {

inline constexpr std::uint32_t kFileHeaderBytes = 14;
inline constexpr std::uint32_t kCoreHeaderBytes = 12;  // the OS/2 form
inline constexpr std::uint32_t kInfoHeaderBytes = 40;
inline constexpr std::uint32_t kMaskBytes = 12;       // red, green and blue
inline constexpr std::uint32_t kAlphaMaskBytes = 16;  // and alpha
// Longer headers carry the red, green and blue masks at bytes 40..51.
inline constexpr std::uint32_t kHeaderWithMasksBytes = kInfoHeaderBytes + kMaskBytes;
// 72 dots per inch, in dots per metre.
inline constexpr std::int32_t kDotsPerMetre = 2835;

// The 14-byte file header ("BM").
struct FileHeader {
    std::uint32_t fileBytes = 0;
    std::uint32_t pixelOffset = 0;  // where the pixels start, from the file's start
};

// The bitmap's own header: the 40-byte form, the first 40 bytes of a longer
// one, or the 12-byte OS/2 form widened to it.
struct InfoHeader {
    std::uint32_t headerBytes = kInfoHeaderBytes;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for rows stored from the top
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageBytes = 0;  // 0 when the header does not say
    std::int32_t xDotsPerMetre = kDotsPerMetre;
    std::int32_t yDotsPerMetre = kDotsPerMetre;
    std::uint32_t coloursUsed = 0;  // 0 for the bit count's whole table
    std::uint32_t coloursImportant = 0;
};

// The file header at the bytes' start; nothing when they are too short or do
// not start with "BM".
std::optional<FileHeader> ParseFileHeader(const ByteReader& bytes);
// The header at the bytes' start, with headerBytes as stored: the 12-byte
// form when headerBytes says so, otherwise the 40-byte fields. Nothing when
// the bytes are too short for the form, or headerBytes is neither 12 nor at
// least 40.
std::optional<InfoHeader> ParseInfoHeader(const ByteReader& bytes);
// The colours in the table after the header: as many as it says it uses, or
// for 8 bits a pixel and fewer the bit count's whole table.
std::uint64_t TableColours(const InfoHeader& header);
// Red, green and blue masks at offset; nothing when they do not fit.
std::optional<std::array<std::uint32_t, 3>> ParseMasks(const ByteReader& bytes, std::size_t offset);

// The headers' bytes, appended to out: the file header's 14, and the 40 of
// a header (headerBytes is written as given).
void PutFileHeader(std::vector<std::uint8_t>& out, const FileHeader& header);
void PutInfoHeader(std::vector<std::uint8_t>& out, const InfoHeader& header);

}  // namespace vcl::bmp
