// Builds bitmap files in memory for tests: a header with every field at a
// chosen value, an optional colour table and masks, and raw pixel bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "../support/TestFiles.h"
#include "vcl/Graphics.h"

struct BmpFields {
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;  // 12 writes the OS/2 form
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<vcl::TColor> table;  // written as the colour table
    // Red, green, blue: after a 40-byte header, or inside a longer one.
    std::optional<std::array<std::uint32_t, 3>> masks;
    Bytes gap;                                 // bytes between the table and the pixels
    std::optional<std::uint32_t> pixelOffset;  // default: where the pixels really start
    Bytes pixels;
};

inline void PutLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline Bytes BuildBmp(const BmpFields& s) {
    Bytes header;
    PutLe(header, s.headerSize, 4);
    if (s.headerSize == 12) {
        PutLe(header, static_cast<std::uint16_t>(s.width), 2);
        PutLe(header, static_cast<std::uint16_t>(s.height), 2);
        PutLe(header, s.planes, 2);
        PutLe(header, s.bitCount, 2);
    } else {
        PutLe(header, static_cast<std::uint32_t>(s.width), 4);
        PutLe(header, static_cast<std::uint32_t>(s.height), 4);
        PutLe(header, s.planes, 2);
        PutLe(header, s.bitCount, 2);
        PutLe(header, s.compression, 4);
        PutLe(header, s.imageSize, 4);
        PutLe(header, 2835, 4);
        PutLe(header, 2835, 4);
        PutLe(header, s.coloursUsed, 4);
        PutLe(header, 0, 4);
        if (s.masks && s.headerSize >= 52) {
            for (std::uint32_t m : *s.masks) {
                PutLe(header, m, 4);
            }
        }
        header.resize(std::max<std::size_t>(header.size(), s.headerSize), 0);
        if (s.masks && s.headerSize == 40) {
            for (std::uint32_t m : *s.masks) {
                PutLe(header, m, 4);
            }
        }
    }
    for (vcl::TColor c : s.table) {
        header.push_back(vcl::GetBValue(c));
        header.push_back(vcl::GetGValue(c));
        header.push_back(vcl::GetRValue(c));
        if (s.headerSize != 12) {
            header.push_back(0);
        }
    }
    header.insert(header.end(), s.gap.begin(), s.gap.end());
    const std::size_t offset = 14 + header.size();
    Bytes file = {'B', 'M'};
    PutLe(file, offset + s.pixels.size(), 4);
    PutLe(file, 0, 4);
    PutLe(file, s.pixelOffset.value_or(static_cast<std::uint32_t>(offset)), 4);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), s.pixels.begin(), s.pixels.end());
    return file;
}

// Pixel rows as a file stores them (bottom row first, each padded to 4 bytes),
// from a function giving the raw value of pixel (x, y) counted from the top.
inline Bytes Rows(int width, int height, int bitCount,
                  const std::function<std::uint32_t(int x, int y)>& value) {
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    Bytes out(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            const auto ux = static_cast<std::size_t>(x);
            if (bitCount < 8) {
                const std::size_t bit = ux * bitCount;
                const int shift = 8 - bitCount - static_cast<int>(bit % 8);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << shift));
            } else {
                for (int i = 0; i < bitCount / 8; ++i) {
                    row[ux * (bitCount / 8) + static_cast<std::size_t>(i)] =
                        static_cast<std::uint8_t>(v >> (8 * i));
                }
            }
        }
    }
    return out;
}

// A 24-bit raw value (blue, green, red) of a colour.
inline std::uint32_t Bgr(vcl::TColor c) {
    return static_cast<std::uint32_t>(vcl::GetBValue(c)) |
           (static_cast<std::uint32_t>(vcl::GetGValue(c)) << 8) |
           (static_cast<std::uint32_t>(vcl::GetRValue(c)) << 16);
}
