// PNG through libspng, with its size and chunk limits set.
#include <spng.h>

#include <memory>

#include "formats/read/PictureImport.h"
#include "vcl/graphics/Limits.h"

namespace formats {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

void ImportPng(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    constexpr auto format = PictureFormat::Png;
    const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(0));
    if (!context) {
        throw std::bad_alloc();
    }
    spng_ctx* ctx = context.get();
    // No chunk, and no ancillary data kept, may take more than a file could.
    constexpr auto kChunkCap = static_cast<std::size_t>(vcl::limits::kMaxFileBytes);
    spng_set_chunk_limits(ctx, kChunkCap, kChunkCap);
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_ihdr header{};
    if (spng_get_ihdr(ctx, &header) != 0) {
        ImportNotValid(format);
    }
    // Sixteen-bit channels are decoded beside the image first: twice its
    // memory again, which the cap counts too.
    const std::uint64_t share = header.bit_depth == 16 ? 3 : 1;
    CheckImportSize(header.width, std::uint64_t{header.height} * share, limits, format);
    spng_set_image_limits(ctx, header.width, header.height);

    render::RgbImage image(static_cast<int>(header.width), static_cast<int>(header.height));
    const std::size_t pixels = image.argb.size();
    if (header.bit_depth == 16) {
        std::vector<std::uint16_t> rgba(pixels * 4);
        if (spng_decode_image(ctx, rgba.data(), rgba.size() * sizeof(std::uint16_t),
                              SPNG_FMT_RGBA16, SPNG_DECODE_TRNS) != 0) {
            ImportNotValid(format);
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint16_t* p = rgba.data() + 4 * i;
            image.argb[i] = EightBits(p[3]) << 24 | EightBits(p[0]) << 16 | EightBits(p[1]) << 8 |
                            EightBits(p[2]);
        }
    } else {
        // RGBA bytes decoded in place, then turned into ARGB values.
        auto* bytes = reinterpret_cast<std::uint8_t*>(image.argb.data());
        if (spng_decode_image(ctx, bytes, pixels * 4, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
            ImportNotValid(format);
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t* p = bytes + 4 * i;
            image.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 |
                            static_cast<std::uint32_t>(p[0]) << 16 |
                            static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
    }
    sink(image, std::nullopt);
}

}  // namespace formats
