// A bounded little-endian reader over a byte span: every read either gives
// the value or reports that the span is too short. Parsers use it instead of
// pointer arithmetic on file bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vcl {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }

    // The value at offset, or nothing when it does not lie wholly inside.
    std::optional<std::uint8_t> U8(std::size_t offset) const {
        if (!Fits(offset, 1)) {
            return std::nullopt;
        }
        return bytes_[offset];
    }
    std::optional<std::uint16_t> U16(std::size_t offset) const {
        if (!Fits(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::optional<std::int16_t> I16(std::size_t offset) const {
        const auto v = U16(offset);
        if (!v) {
            return std::nullopt;
        }
        return static_cast<std::int16_t>(*v);
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const {
        if (!Fits(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(bytes_[offset]) |
               (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::optional<std::int32_t> I32(std::size_t offset) const {
        const auto v = U32(offset);
        if (!v) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*v);
    }

    // True when count bytes from offset lie inside the span (written so that
    // it cannot wrap).
    bool Fits(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace vcl
