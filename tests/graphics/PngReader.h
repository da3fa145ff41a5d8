// Reference pictures read with the PNG library vux reads PNGs with, decoded
// to RGB and alpha of eight bits a channel (sixteen-bit samples rounded).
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

// Nothing when the file cannot be read or is not a valid PNG.
std::optional<PngImage> ReadPng(const std::string& path);
