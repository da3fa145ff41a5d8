// WebP through libwebp: a still picture decoded directly, an animation
// through libwebpdemux's decoder, which draws each frame on the canvas with
// its blending and disposal.
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr auto kFormat = PictureFormat::Webp;

struct DecoderDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

void ImportStill(const std::vector<std::uint8_t>& file, int width, int height,
                 const FrameSink& sink) {
    render::RgbImage image(width, height);
    // Blue, green, red, alpha bytes are 0xAARRGGBB values in memory.
    auto* bytes = reinterpret_cast<std::uint8_t*>(image.argb.data());
    const int stride = width * 4;
    if (WebPDecodeBGRAInto(file.data(), file.size(), bytes, image.argb.size() * 4, stride) ==
        nullptr) {
        ImportNotValid(kFormat);
    }
    sink(image, std::nullopt);
}

void ImportAnimation(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                     const ImportLimits& limits) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        throw std::bad_alloc();
    }
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData data{file.data(), file.size()};
    const std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(
        WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        ImportNotValid(kFormat);
    }
    if (info.frame_count > limits.maxFrames) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    render::RgbImage frame(static_cast<int>(info.canvas_width),
                           static_cast<int>(info.canvas_height));
    // Each timestamp is the end of its frame: a duration is the step from
    // the one before.
    int shownUntil = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) {
            ImportNotValid(kFormat);
        }
        std::memcpy(frame.argb.data(), canvas, frame.argb.size() * sizeof(std::uint32_t));
        sink(frame, std::max(timestamp - shownUntil, 0));
        shownUntil = timestamp;
    }
}

}  // namespace

void ImportWebp(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) {
        ImportNotValid(kFormat);
    }
    const auto width = static_cast<std::uint64_t>(features.width);
    const auto height = static_cast<std::uint64_t>(features.height);
    if (!features.has_animation) {
        CheckImportSize(width, height, limits, kFormat);
        ImportStill(file, features.width, features.height, sink);
        return;
    }
    // The animation decoder keeps two canvases of its own beside our frame.
    CheckImportSize(width, height * 3, limits, kFormat);
    ImportAnimation(file, sink, limits);
}

}  // namespace formats
