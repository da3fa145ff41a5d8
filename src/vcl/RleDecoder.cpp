/*
 * Expands run-length encoded 4-bit or 8-bit pixels into one byte per pixel. DecodeRle reads the
 * data in byte pairs and hands runs, literal pixels and cursor moves to an RleWriter, which keeps
 * the output position and cuts writes at the end of the row. The writer does not check the row
 * itself, so the loop asks Done before it takes a pair. Pixels the data skips or never reaches
 * keep what the buffer held.
 */
#include "vcl/RleDecoder.h"

#include <algorithm>
#include <cstring>

namespace vcl::detail {

namespace {

// Matched against the first byte of a pair; the other three are matched against the second byte
// after an escape, so both zeros can coexist.
constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

class RleWriter {
  public:
    RleWriter(int width, int height, std::uint8_t* out, std::size_t stride)
        : width_(static_cast<std::size_t>(width)),
          height_(static_cast<std::size_t>(height)),
          out_(out),
          stride_(stride) {}

    bool Done() const { return y_ >= height_; }

    // count copies of a (and b alternating, for 4-bit runs).
    void Run(std::size_t count, std::uint8_t a, std::uint8_t b) {
        // x_ never exceeds width_, so this cannot wrap. On a full row n is 0: excess pixels are
        // dropped, not carried to the next row.
        const std::size_t n = std::min(count, width_ - x_);
        std::uint8_t* p = out_ + y_ * stride_ + x_;
        if (a == b) {
            // Most runs are short: a plain loop beats a call to memset.
            if (n <= 16) {
                for (std::size_t i = 0; i < n; ++i) {
                    p[i] = a;
                }
            } else {
                std::memset(p, a, n);
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                p[i] = (i & 1) ? b : a;
            }
        }
        x_ += n;
    }
    void Literal8(const std::uint8_t* src, std::size_t count) {
        const std::size_t n = std::min(count, width_ - x_);
        std::memcpy(out_ + y_ * stride_ + x_, src, n);
        x_ += n;
    }
    void Literal4(const std::uint8_t* src, std::size_t count) {
        const std::size_t n = std::min(count, width_ - x_);
        std::uint8_t* p = out_ + y_ * stride_ + x_;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t byte = src[i >> 1];
            // The high nibble comes first: 0x12 0x34 with a count of 3 gives 1, 2, 3.
            p[i] = (i & 1) ? (byte & 0x0Fu) : static_cast<std::uint8_t>(byte >> 4);
        }
        x_ += n;
    }
    void EndOfLine() {
        x_ = 0;
        ++y_;
    }
    void Delta(std::size_t dx, std::size_t dy) {
        // x_ is clamped to keep width_ - x_ from wrapping; y_ may pass the last row, which Done
        // then reports.
        x_ = std::min(x_ + dx, width_);
        y_ += dy;
    }

  private:
    std::size_t width_;
    std::size_t height_;
    std::uint8_t* out_;
    std::size_t stride_;
    std::size_t x_ = 0;
    std::size_t y_ = 0;
};

}  // namespace

void DecodeRle(std::span<const std::uint8_t> data, RleKind kind, int width, int height,
               std::uint8_t* out, std::size_t stride) {
    RleWriter writer(width, height, out, stride);
    const bool rle4 = kind == RleKind::Rle4;
    std::size_t i = 0;
    const std::size_t n = data.size();
    while (!writer.Done() && n - i >= 2) {
        const std::uint8_t count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        if (count != kEscape) {
            if (rle4) {
                writer.Run(count, static_cast<std::uint8_t>(value >> 4), value & 0x0Fu);
            } else {
                writer.Run(count, value, value);
            }
            continue;
        }
        if (value == kEndOfLine) {
            writer.EndOfLine();
        } else if (value == kEndOfBitmap) {
            return;
        } else if (value == kDelta) {
            if (n - i < 2) {
                return;
            }
            writer.Delta(data[i], data[i + 1]);
            i += 2;
        } else {
            // An absolute run of value pixels, padded to a 16-bit boundary.
            const std::size_t bytes = rle4 ? (value + 1u) / 2u : value;
            const std::size_t available = std::min(bytes, n - i);
            // Cut-off data still yields its pixels: an Rle4 value of 5 needs 3 bytes, and with 2
            // left 4 pixels are written.
            const std::size_t pixels =
                rle4 ? std::min<std::size_t>(value, available * 2) : available;
            if (rle4) {
                writer.Literal4(data.data() + i, pixels);
            } else {
                writer.Literal8(data.data() + i, pixels);
            }
            if (available < bytes) {
                return;
            }
            i += bytes + (bytes & 1u);
            // The last padding byte may be absent; without this, n - i would wrap and the loop
            // would read past the data.
            i = std::min(i, n);
        }
    }
}

}  // namespace vcl::detail
