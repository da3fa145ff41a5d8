#include "formats/read/BrowserFrames.h"

#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"

namespace web {

namespace {

std::vector<render::RgbImage>& Frames() {
    static std::vector<render::RgbImage> frames;
    return frames;
}

// What the browser decoded, within the same limits as vux's own decoders.
void GiveFrames(cli::PictureFormat format, const cli::FrameSink& sink,
                const cli::ImportLimits& limits) {
    const std::vector<render::RgbImage>& frames = Frames();
    if (frames.empty()) {
        cli::ImportNotValid(format);
    }
    std::size_t given = 0;
    for (const render::RgbImage& frame : frames) {
        if (given++ == limits.maxFrames) {
            break;
        }
        cli::CheckImportSize(static_cast<std::uint64_t>(frame.width),
                             static_cast<std::uint64_t>(frame.height), limits, format);
        sink(frame);
    }
}

}  // namespace

void SetBrowserFrames(std::vector<render::RgbImage> frames) {
    Frames() = std::move(frames);
}

const std::vector<render::RgbImage>& BrowserFrames() {
    return Frames();
}

}  // namespace web

namespace cli {

void ImportPng(const std::vector<std::uint8_t>&, const FrameSink& sink,
               const ImportLimits& limits) {
    web::GiveFrames(PictureFormat::Png, sink, limits);
}

void ImportJpeg(const std::vector<std::uint8_t>&, const FrameSink& sink,
                const ImportLimits& limits) {
    web::GiveFrames(PictureFormat::Jpeg, sink, limits);
}

void ImportGif(const std::vector<std::uint8_t>&, const FrameSink& sink,
               const ImportLimits& limits) {
    web::GiveFrames(PictureFormat::Gif, sink, limits);
}

void ImportWebp(const std::vector<std::uint8_t>&, const FrameSink& sink,
                const ImportLimits& limits) {
    web::GiveFrames(PictureFormat::Webp, sink, limits);
}

// No browser decodes TIFF.
void ImportTiff(const std::vector<std::uint8_t>&, const FrameSink&, const ImportLimits&) {
    throw vcl::EInvalidGraphic("TIFF images are not read by this page; convert them with vux");
}

}  // namespace cli
