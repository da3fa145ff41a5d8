#include "vcl/graphics/RleDecoder.h"

#include <algorithm>
#include <cstring>

#include "vcl/graphics/Cancellation.h"

namespace vcl::detail {

namespace {

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

// Runs of up to this many pixels are written as one store of this width.
constexpr std::size_t kBlock = 16;

// Writes the pixels in memory order into cleared memory. Everything before
// the cursor is final; of the bytes from the cursor on, only the kBlock
// right after it may hold anything but 0. That lets a short run be one
// fixed-width store that reaches past its last pixel: what it writes there
// (later pixels, row padding, the next row up) is written again before the
// cursor passes it, or cleared when the cursor moves on. Pixels the data
// skips are never touched, so a small file claiming a large picture costs
// no more than its data.
class Cursor {
  public:
    Cursor(int width, int height, std::uint8_t* out, std::size_t stride)
        : width_(static_cast<std::size_t>(width)),
          height_(static_cast<std::size_t>(height)),
          stride_(stride),
          out_(out),
          end_(out + height_ * stride),
          cur_(out),
          rowEnd_(height_ > 0 ? out + width_ : out) {}

    bool Done() const { return y_ >= height_; }
    std::uint8_t* Pos() const { return cur_; }
    // Moves the cursor on within the current row.
    void SetPos(std::uint8_t* pos) { cur_ = pos; }
    std::uint8_t* RowEnd() const { return rowEnd_; }
    const std::uint8_t* End() const { return end_; }
    // Pixels left in the current row.
    std::size_t Room() const { return static_cast<std::size_t>(rowEnd_ - cur_); }
    void Advance(std::size_t pixels) { cur_ += pixels; }

    void EndOfLine() { MoveTo(y_ + 1, 0); }
    void Delta(std::size_t dx, std::size_t dy) {
        const auto x = static_cast<std::size_t>(cur_ - (rowEnd_ - width_));
        MoveTo(y_ + dy, std::min(x + dx, width_));
    }
    // Skipped pixels and row padding up to the end of out stay index 0.
    void Finish() {
        ClearBlockUpTo(end_);
        cur_ = end_;
        y_ = height_;
    }

  private:
    // Clears what a block store may have left after the cursor, short of to.
    void ClearBlockUpTo(const std::uint8_t* to) {
        std::memset(cur_, 0, std::min(kBlock, static_cast<std::size_t>(to - cur_)));
    }
    void MoveTo(std::size_t y, std::size_t x) {
        if (y >= height_) {
            Finish();
            return;
        }
        std::uint8_t* row = out_ + y * stride_;
        ClearBlockUpTo(row + x);
        cur_ = row + x;
        rowEnd_ = row + width_;
        y_ = y;
    }

    std::size_t width_;
    std::size_t height_;
    std::size_t stride_;
    std::uint8_t* out_;
    std::uint8_t* end_;
    std::uint8_t* cur_;
    std::uint8_t* rowEnd_;
    std::size_t y_ = 0;
};

// What an escape other than an absolute run did to decoding.
enum class Step { Go, Stop };

// End of line, end of bitmap or delta. offsets are the two bytes after the
// escape, of which a delta takes its moves.
Step Escape(std::uint8_t code, std::span<const std::uint8_t> offsets, Cursor& cursor) {
    if (code == kEndOfLine) {
        cursor.EndOfLine();
    } else if (code == kEndOfBitmap || offsets.size() < 2) {
        return Step::Stop;
    } else {
        cursor.Delta(offsets[0], offsets[1]);
    }
    return cursor.Done() ? Step::Stop : Step::Go;
}

// The 16 bytes a short run of each index is stored as.
struct Splats {
    std::uint8_t bytes[256][kBlock];
    constexpr Splats() : bytes{} {
        for (std::size_t v = 0; v < 256; ++v) {
            for (std::size_t i = 0; i < kBlock; ++i) {
                bytes[v][i] = static_cast<std::uint8_t>(v);
            }
        }
    }
};
constexpr Splats kSplats;

// Whether a block store anywhere in the row ending at rowEnd stays in out.
bool BlockFitsInRow(const std::uint8_t* rowEnd, const std::uint8_t* end) {
    return end - rowEnd >= static_cast<std::ptrdiff_t>(kBlock);
}

// Looks at the stop token whenever the data read has passed the next slice
// boundary: one comparison a run, the token's atomic load once a slice.
class StopLooks {
  public:
    StopLooks(const std::uint8_t* src, const std::uint8_t* srcEnd, const std::stop_token& stop)
        : next_(src), srcEnd_(srcEnd), stop_(stop) {}
    void At(const std::uint8_t* src) {
        if (src >= next_) [[unlikely]] {
            ThrowIfStopped(stop_);
            next_ = src + std::min(kRleStopSliceBytes, static_cast<std::size_t>(srcEnd_ - src));
        }
    }

  private:
    const std::uint8_t* next_;
    const std::uint8_t* srcEnd_;
    const std::stop_token& stop_;
};

// The run loop keeps the position in locals, so the compiler holds them in
// registers; escapes hand it to the cursor and take it back.
void DecodeRle8(const std::uint8_t* src, const std::uint8_t* srcEnd, Cursor& cursor,
                StopLooks& looks) {
    std::uint8_t* cur = cursor.Pos();
    std::uint8_t* rowEnd = cursor.RowEnd();
    const std::uint8_t* const end = cursor.End();
    bool blocks = BlockFitsInRow(rowEnd, end);
    while (srcEnd - src >= 2) {
        looks.At(src);
        const std::size_t count = src[0];
        const std::uint8_t value = src[1];
        src += 2;
        const auto room = static_cast<std::size_t>(rowEnd - cur);
        // A run of 1 to 16 pixels that fits the row (count 0 wraps round).
        if (count - 1 < std::min(room, kBlock) && blocks) [[likely]] {
            std::memcpy(cur, kSplats.bytes[value], kBlock);
            cur += count;
            continue;
        }
        if (count != kEscape) {
            const std::size_t n = std::min(count, room);
            std::memset(cur, value, n);
            cur += n;
            continue;
        }
        if (value > kDelta) {
            // An absolute run of value pixels, padded to a 16-bit boundary.
            const std::size_t bytes = value;
            const auto left = static_cast<std::size_t>(srcEnd - src);
            const std::size_t available = std::min(bytes, left);
            const std::size_t n = std::min(available, room);
            if (n <= kBlock && left >= kBlock && blocks) {
                std::memcpy(cur, src, kBlock);
            } else {
                std::memcpy(cur, src, n);
            }
            cur += n;
            if (available < bytes) {
                break;
            }
            src += std::min(bytes + (bytes & 1u), left);
            continue;
        }
        cursor.SetPos(cur);
        const Step step = Escape(value, {src, srcEnd}, cursor);
        src += value == kDelta ? 2 : 0;
        cur = cursor.Pos();
        rowEnd = cursor.RowEnd();
        blocks = BlockFitsInRow(rowEnd, end);
        if (step == Step::Stop) {
            break;
        }
    }
    cursor.SetPos(cur);
}

// Four-bit data is rare, so it is decoded a pixel at a time.
void DecodeRle4(const std::uint8_t* src, const std::uint8_t* srcEnd, Cursor& cursor,
                StopLooks& looks) {
    while (srcEnd - src >= 2) {
        looks.At(src);
        const std::size_t count = src[0];
        const std::uint8_t value = src[1];
        src += 2;
        if (count != kEscape) {
            // Pixels alternate between the high and the low nibble.
            const std::uint8_t pair[2] = {static_cast<std::uint8_t>(value >> 4),
                                          static_cast<std::uint8_t>(value & 0x0Fu)};
            const std::size_t n = std::min(count, cursor.Room());
            std::uint8_t* p = cursor.Pos();
            for (std::size_t i = 0; i < n; ++i) {
                p[i] = pair[i & 1u];
            }
            cursor.Advance(n);
            continue;
        }
        if (value > kDelta) {
            // An absolute run of value pixels, two a byte, padded to a 16-bit
            // boundary.
            const std::size_t bytes = (value + 1u) / 2u;
            const auto left = static_cast<std::size_t>(srcEnd - src);
            const std::size_t available = std::min(bytes, left);
            const std::size_t n =
                std::min({static_cast<std::size_t>(value), available * 2, cursor.Room()});
            std::uint8_t* p = cursor.Pos();
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t byte = src[i >> 1];
                p[i] = (i & 1u) ? (byte & 0x0Fu) : static_cast<std::uint8_t>(byte >> 4);
            }
            cursor.Advance(n);
            if (available < bytes) {
                return;
            }
            src += std::min(bytes + (bytes & 1u), left);
        } else if (Escape(value, {src, srcEnd}, cursor) == Step::Stop) {
            return;
        } else if (value == kDelta) {
            src += 2;
        }
    }
}

}  // namespace

void DecodeRle(std::span<const std::uint8_t> data, RleKind kind, int width, int height,
               std::uint8_t* out, std::size_t stride, const std::stop_token& stop) {
    Cursor cursor(width, height, out, stride);
    if (!cursor.Done()) {
        const std::uint8_t* src = data.data();
        const std::uint8_t* srcEnd = src + data.size();
        StopLooks looks(src, srcEnd, stop);
        if (kind == RleKind::Rle8) {
            DecodeRle8(src, srcEnd, cursor, looks);
        } else {
            DecodeRle4(src, srcEnd, cursor, looks);
        }
    }
    cursor.Finish();
}

}  // namespace vcl::detail
