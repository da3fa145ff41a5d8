// The CRC-32 of PNG chunks and gzip members (ISO 3309, the reflected
// polynomial 0xEDB88320), written in one place for the writer and the reader.
#pragma once

#include <cstdint>
#include <span>

namespace formats {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace formats
