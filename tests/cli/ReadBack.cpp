/*
 * Turns the bytes of a PNG, PBM or XBM file into a BlackAndWhite picture, so that exports can be
 * checked pixel by pixel. ReadBack picks the reader by format name; PNG is decoded by libspng,
 * while the PBM and XBM readers parse the header, check the data size and leave the bits to
 * Unpack.
 */
#include "ReadBack.h"

#include <spng.h>

#include <memory>
#include <regex>
#include <sstream>

namespace {

std::optional<BlackAndWhite> ReadPng(const Bytes& file) {
    // The deleter frees the context on every return path, including the early ones for a bad file.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    std::size_t size = 0;
    if (!ctx || spng_set_png_buffer(ctx.get(), file.data(), file.size()) != 0 ||
        spng_get_ihdr(ctx.get(), &header) != 0 ||
        spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(size);
    if (spng_decode_image(ctx.get(), rgba.data(), size, SPNG_FMT_RGBA8, 0) != 0) {
        return std::nullopt;
    }
    BlackAndWhite picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // RGBA8 gives four bytes a pixel whatever the PNG's own colour type. Alpha is ignored, so
        // a transparent black pixel counts as black.
        picture.black.push_back(rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0);
    }
    return picture;
}

// Rows of (width + 7) / 8 bytes; the leftmost pixel in the most significant
// bit (PBM) or the least (XBM).
BlackAndWhite Unpack(int width, int height, const Bytes& bits, std::size_t at, bool msbFirst) {
    BlackAndWhite picture{width, height, {}};
    const std::size_t stride = (static_cast<std::size_t>(width) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte =
                bits[at + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)];
            // For x = 10 the byte is the second of the row and the bit is 5 (PBM) or 2 (XBM).
            // Nothing here checks the bounds: callers must first make sure that stride * height
            // bytes follow the start.
            const int bit = msbFirst ? 7 - x % 8 : x % 8;
            picture.black.push_back(((byte >> bit) & 1) != 0);
        }
    }
    return picture;
}

// "P4", the width and the height, one whitespace, then the bits.
std::optional<BlackAndWhite> ReadPbm(const Bytes& file) {
    std::istringstream in(std::string(file.begin(), file.end()));
    std::string magic;
    int width = 0;
    int height = 0;
    if (!(in >> magic >> width >> height) || magic != "P4" || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // For "P4\n21 13\n" the stream stops at 8, so the bits start at 9. With 3 bytes a row the file
    // must have exactly 9 + 39 = 48 bytes; a longer file is refused too.
    const auto at = static_cast<std::size_t>(in.tellg()) + 1;
    const std::size_t stride = (static_cast<std::size_t>(width) + 7) / 8;
    if (file.size() != at + stride * static_cast<std::size_t>(height)) {
        return std::nullopt;
    }
    return Unpack(width, height, file, at, true);
}

// "#define NAME_width W", "#define NAME_height H", then the bytes in hex.
std::optional<BlackAndWhite> ReadXbm(const Bytes& file) {
    const std::string text(file.begin(), file.end());
    std::smatch width;
    std::smatch height;
    const std::size_t brace = text.find('{');
    if (!std::regex_search(text, width, std::regex("#define \\w+_width (\\d+)")) ||
        !std::regex_search(text, height, std::regex("#define \\w+_height (\\d+)")) ||
        brace == std::string::npos) {
        return std::nullopt;
    }
    Bytes bits;
    // Starting at the brace keeps anything in the defines from being taken for data.
    for (std::size_t at = text.find("0x", brace); at != std::string::npos;
         at = text.find("0x", at + 2)) {
        bits.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(at + 2, 2), nullptr, 16)));
    }
    const int w = std::stoi(width[1].str());
    const int h = std::stoi(height[1].str());
    if (bits.size() != (static_cast<std::size_t>(w) + 7) / 8 * static_cast<std::size_t>(h)) {
        return std::nullopt;
    }
    return Unpack(w, h, bits, 0, false);
}

}  // namespace

// A format without a reader here, such as "bmp", gives the same empty result as a broken file.
std::optional<BlackAndWhite> ReadBack(const std::string& format, const Bytes& file) {
    if (format == "png") {
        return ReadPng(file);
    }
    if (format == "pbm") {
        return ReadPbm(file);
    }
    if (format == "xbm") {
        return ReadXbm(file);
    }
    return std::nullopt;
}
