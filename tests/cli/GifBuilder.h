// Builds GIF files in code: frames of palette indices, stored with LZW codes
// that never grow past three bits (a clear code after every two pixels), so
// no compressor is needed.
#pragma once

#include <vector>

#include "TestFiles.h"
#include "vcl/Graphics.h"

using GifFrame = std::vector<std::vector<std::uint8_t>>;  // rows of indices 0..3

// One frame placed on the canvas, with its graphic control.
struct GifFramePlaced {
    GifFrame indices;
    int left = 0;
    int top = 0;
    int disposal = 0;      // 0 none, 1 keep, 2 clear to background, 3 restore previous
    int transparent = -1;  // the index drawn as nothing, or -1
    int delay = 10;        // hundredths of a second
};

inline Bytes BuildGif(int width, int height, const std::vector<vcl::TColor>& palette,
                      const std::vector<GifFramePlaced>& frames) {
    auto put16 = [](Bytes& out, int v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    put16(gif, width);
    put16(gif, height);
    gif.push_back(0xF1);  // global table of 4 colours
    gif.push_back(0);
    gif.push_back(0);
    for (std::size_t i = 0; i < 4; ++i) {
        const vcl::TColor c = i < palette.size() ? palette[i] : vcl::clBlack;
        gif.push_back(vcl::GetRValue(c));
        gif.push_back(vcl::GetGValue(c));
        gif.push_back(vcl::GetBValue(c));
    }
    for (const GifFramePlaced& frame : frames) {
        // Graphic control: disposal, the delay, the transparent index.
        const auto flags =
            static_cast<std::uint8_t>(frame.disposal << 2 | (frame.transparent >= 0 ? 1 : 0));
        gif.insert(gif.end(), {0x21, 0xF9, 4, flags, static_cast<std::uint8_t>(frame.delay & 0xFF),
                               static_cast<std::uint8_t>(frame.delay >> 8),
                               static_cast<std::uint8_t>(std::max(frame.transparent, 0)), 0});
        gif.push_back(0x2C);
        put16(gif, frame.left);
        put16(gif, frame.top);
        put16(gif, static_cast<int>(frame.indices.front().size()));
        put16(gif, static_cast<int>(frame.indices.size()));
        gif.push_back(0);
        gif.push_back(2);  // minimum code size: clear = 4, end = 5, codes of 3 bits

        Bytes data;
        std::uint32_t acc = 0;
        int bits = 0;
        auto code = [&](std::uint32_t c) {
            acc |= c << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(static_cast<std::uint8_t>(acc));
                acc >>= 8;
                bits -= 8;
            }
        };
        int count = 0;
        for (const auto& row : frame.indices) {
            for (const std::uint8_t index : row) {
                if (count++ % 2 == 0) {
                    code(4);
                }
                code(index);
            }
        }
        code(5);
        if (bits > 0) {
            data.push_back(static_cast<std::uint8_t>(acc));
        }
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            gif.push_back(static_cast<std::uint8_t>(n));
            gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        gif.push_back(0);
    }
    gif.push_back(0x3B);
    return gif;
}

// Frames that each cover the whole canvas.
inline Bytes BuildGif(int width, int height, const std::vector<vcl::TColor>& palette,
                      const std::vector<GifFrame>& frames) {
    std::vector<GifFramePlaced> placed;
    for (const GifFrame& frame : frames) {
        placed.push_back({frame});
    }
    return BuildGif(width, height, palette, placed);
}
