/*
 * Holds the frames of one picture for the whole program and hands them out through the decoder
 * entry points. SetBrowserFrames has to come before an import: the Import functions for PNG, JPEG,
 * GIF and WebP ignore the bytes they are given and pass whatever frames are held to GiveFrames.
 * The frames stay held afterwards, so the same picture can be imported again.
 */
#include "formats/read/BrowserFrames.h"

#include <utility>

#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"

namespace formats {

namespace {

std::vector<render::RgbImage>& Frames() {
    static std::vector<render::RgbImage> frames;
    return frames;
}

std::vector<FrameDuration>& Durations() {
    static std::vector<FrameDuration> durations;
    return durations;
}

// What the browser decoded, within the same limits as vux's own decoders.
void GiveFrames(PictureFormat format, const FrameSink& sink, const ImportLimits& limits) {
    const std::vector<render::RgbImage>& frames = Frames();
    if (frames.empty()) {
        ImportNotValid(format);
    }
    const std::vector<FrameDuration>& durations = Durations();
    // Frames beyond maxFrames are dropped without an error. The sink gets references into the held
    // list, so it must not call SetBrowserFrames while this loop runs.
    for (std::size_t i = 0; i < frames.size() && i < limits.maxFrames; ++i) {
        const render::RgbImage& frame = frames[i];
        CheckImportSize(static_cast<std::uint64_t>(frame.width),
                        static_cast<std::uint64_t>(frame.height), limits, format);
        // A frame without an entry goes out with no duration, so an empty list serves for a still
        // picture.
        sink(frame, i < durations.size() ? durations[i] : std::nullopt);
    }
}

}  // namespace

std::vector<render::RgbImage> SetBrowserFrames(std::vector<render::RgbImage> frames,
                                               std::vector<FrameDuration> durations) {
    // The old durations are dropped, not returned; a caller that puts earlier frames back must
    // supply their durations again.
    Durations() = std::move(durations);
    return std::exchange(Frames(), std::move(frames));
}

const std::vector<render::RgbImage>& BrowserFrames() {
    return Frames();
}

void ImportPng(const std::vector<std::uint8_t>&, const FrameSink& sink,
               const ImportLimits& limits) {
    GiveFrames(PictureFormat::Png, sink, limits);
}

void ImportJpeg(const std::vector<std::uint8_t>&, const FrameSink& sink,
                const ImportLimits& limits) {
    GiveFrames(PictureFormat::Jpeg, sink, limits);
}

void ImportGif(const std::vector<std::uint8_t>&, const FrameSink& sink,
               const ImportLimits& limits) {
    GiveFrames(PictureFormat::Gif, sink, limits);
}

void ImportWebp(const std::vector<std::uint8_t>&, const FrameSink& sink,
                const ImportLimits& limits) {
    GiveFrames(PictureFormat::Webp, sink, limits);
}

// No browser decodes TIFF.
void ImportTiff(const std::vector<std::uint8_t>&, const FrameSink&, const ImportLimits&) {
    throw vcl::EInvalidGraphic("TIFF images are not read by this page; convert them with vux");
}

}  // namespace formats
