/*
 * Loads a whole PNG file into memory, has libspng decode it to sixteen-bit RGBA and rounds each
 * sample to eight bits. Colours and alpha go into two lists filled in step, so one index serves
 * both. A failure to open, parse or decode gives an empty result, not an exception.
 */
#include "PngReader.h"

#include <spng.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

std::optional<PngImage> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // The decoder reads from the file's bytes without owning them. They are declared before the
    // context and so outlive it.
    const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(0));
    spng_ctx* ctx = context.get();
    spng_ihdr header{};
    std::size_t size = 0;
    // The order matters: the buffer comes before the header, and the decoded size is needed to
    // allocate the samples. The chain stops at the first failure, so a null context is never used.
    if (ctx == nullptr || spng_set_png_buffer(ctx, file.data(), file.size()) != 0 ||
        spng_get_ihdr(ctx, &header) != 0 ||
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA16, &size) != 0) {
        return std::nullopt;
    }
    std::vector<std::uint16_t> rgba(size / sizeof(std::uint16_t));
    if (spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS) != 0) {
        return std::nullopt;
    }
    // Sixteen-bit samples rounded to eight bits.
    auto level = [](std::uint32_t v) {
        // Adding half the divisor rounds to the nearest level: 128 gives 0, 129 gives 1 and 65535
        // gives 255. The largest sum, 16744192, fits in 32 bits.
        return static_cast<std::uint8_t>((v * 255 + 32767) / 65535);
    };
    PngImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        image.pixels.push_back(vcl::RGB(level(rgba[i]), level(rgba[i + 1]), level(rgba[i + 2])));
        image.alpha.push_back(level(rgba[i + 3]));
    }
    return image;
}
