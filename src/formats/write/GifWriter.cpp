#include "formats/write/GifWriter.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "vcl/graphics/ByteWriter.h"

namespace formats {

namespace {

constexpr int kMinCodeSize = 2;  // the least GIF allows, for two colours
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCodes = 4096;

// Codes of a growing width, least significant bit first, cut into the
// sub-blocks of at most 255 bytes that GIF carries them in.
class CodeWriter {
  public:
    void Write(int code, int width) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void Blocks(std::vector<std::uint8_t>& out) {
        if (count_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        }
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.push_back(0);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// LZW as GIF decoders read it: the table grows by a code for every code
// written, the width grows once the next code needs another bit, and a
// full table starts again after a clear code.
void Compress(const render::MonoImage& picture, std::vector<std::uint8_t>& out) {
    // next[code][index]: the code for the string `code` followed by `index`.
    std::vector<std::array<std::int16_t, 2>> next(kMaxCodes);
    int width = kMinCodeSize + 1;
    int free = kEnd + 1;
    auto reset = [&] {
        for (auto& entry : next) {
            entry = {-1, -1};
        }
        width = kMinCodeSize + 1;
        free = kEnd + 1;
    };
    CodeWriter codes;
    reset();
    codes.Write(kClear, width);
    int prefix = picture.black.front() != 0 ? 1 : 0;
    for (std::size_t i = 1; i < picture.black.size(); ++i) {
        const int index = picture.black[i] != 0 ? 1 : 0;
        const std::int16_t known =
            next[static_cast<std::size_t>(prefix)][static_cast<std::size_t>(index)];
        if (known >= 0) {
            prefix = known;
            continue;
        }
        codes.Write(prefix, width);
        if (free < kMaxCodes - 1) {
            next[static_cast<std::size_t>(prefix)][static_cast<std::size_t>(index)] =
                static_cast<std::int16_t>(free++);
            if (free > (1 << width) && width < 12) {
                ++width;
            }
        } else {
            codes.Write(kClear, width);
            reset();
        }
        prefix = index;
    }
    codes.Write(prefix, width);
    codes.Write(kEnd, width);
    out.push_back(kMinCodeSize);
    codes.Blocks(out);
}

}  // namespace

int GifDelay(int milliseconds) {
    return std::clamp((milliseconds + 5) / 10, 0, 0xFFFF);
}

std::vector<std::uint8_t> WriteGif(const std::vector<render::MonoImage>& pictures,
                                   const std::vector<int>& durations) {
    if (pictures.empty()) {
        throw std::logic_error("a GIF needs a picture");
    }
    const int width = pictures.front().width;
    const int height = pictures.front().height;
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    vcl::PutU16(out, width);
    vcl::PutU16(out, height);
    out.insert(out.end(), {0x80, 0, 0});  // a global table of two colours
    out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00});
    const bool animated = pictures.size() > 1 || !durations.empty();
    if (pictures.size() > 1) {
        // Loop for ever.
        out.insert(out.end(), {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.',
                               '0', 0x03, 0x01, 0x00, 0x00, 0x00});
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const render::MonoImage& picture = pictures[i];
        if (picture.width != width || picture.height != height) {
            throw std::logic_error("a GIF's frames are of one size");
        }
        if (animated) {
            const int duration = i < durations.size() ? durations[i] : kGifUntimedFrame;
            // Graphic control: the frame is kept (disposal 1), no transparency.
            out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04});
            vcl::PutU16(out, GifDelay(duration));
            out.insert(out.end(), {0x00, 0x00});
        }
        out.push_back(0x2C);
        vcl::PutU16(out, 0);
        vcl::PutU16(out, 0);
        vcl::PutU16(out, width);
        vcl::PutU16(out, height);
        out.push_back(0);
        Compress(picture, out);
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace formats
