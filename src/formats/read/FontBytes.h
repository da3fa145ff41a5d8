// A span of a font file whose every read is bounded: a read outside it
// raises the reader's fault ("TrueType font is not valid"). Numbers are read
// in the byte order given: big-endian in sfnt files, each PCF table its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "vcl/graphics/ReaderFaults.h"

namespace formats {

class FontBytes {
  public:
    // title names the format in the fault raised ("TrueType", "PCF").
    FontBytes(std::span<const std::uint8_t> bytes, bool bigEndian, const char* title)
        : bytes_(bytes), bigEndian_(bigEndian), title_(title) {}

    std::size_t Size() const { return bytes_.size(); }
    std::uint8_t U8(std::size_t at) const {
        Need(at, 1);
        return bytes_[at];
    }
    std::int8_t I8(std::size_t at) const { return static_cast<std::int8_t>(U8(at)); }
    std::uint16_t U16(std::size_t at) const {
        Need(at, 2);
        const std::uint8_t* p = bytes_.data() + at;
        return static_cast<std::uint16_t>(bigEndian_ ? p[0] << 8 | p[1] : p[1] << 8 | p[0]);
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        Need(at, 4);
        const std::uint8_t* p = bytes_.data() + at;
        if (bigEndian_) {
            return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                   std::uint32_t{p[2]} << 8 | p[3];
        }
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 |
               p[0];
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    // count bytes from at, as bytes or as a span of their own read the same way.
    std::span<const std::uint8_t> Bytes(std::size_t at, std::size_t count) const {
        Need(at, count);
        return bytes_.subspan(at, count);
    }
    FontBytes Sub(std::size_t at, std::size_t count) const {
        return FontBytes(Bytes(at, count), bigEndian_, title_);
    }
    void Need(std::size_t at, std::size_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at) {
            vcl::Raise(vcl::ReaderFault::InvalidFont, title_);
        }
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool bigEndian_ = true;
    const char* title_ = "";
};

}  // namespace formats
