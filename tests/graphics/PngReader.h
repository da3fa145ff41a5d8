// A small PNG decoder for comparing against reference images in tests:
// non-interlaced images of every colour type and bit depth, decoded to RGB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<vcl::TColor> pixels;  // row by row from the top
    std::vector<std::uint8_t> alpha;  // 255 where opaque
    vcl::TColor At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint8_t AlphaAt(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// Nothing when the file is not a PNG this decoder reads.
std::optional<PngImage> ReadPng(const std::string& path);

// Raw deflate data (RFC 1951) inflated; nothing when it is malformed.
std::optional<std::vector<std::uint8_t>> Inflate(const std::uint8_t* data, std::size_t size);
