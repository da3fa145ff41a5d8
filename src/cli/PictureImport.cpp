/*
 * Routes a picture to the decoder for its format and holds the failure texts and size check for
 * decoders to share. Decoded frames go to the caller's sink rather than being returned.
 */
#include "cli/PictureImport.h"

#include "cli/Pbm.h"
#include "vcl/SysUtils.h"

namespace cli {

std::string FormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Jpeg:
            return "JPEG";
        case PictureFormat::Gif:
            return "GIF";
        case PictureFormat::Webp:
            return "WebP";
        case PictureFormat::Pbm:
            break;
    }
    return "PBM";
}

void ImportNotValid(PictureFormat format) {
    throw vcl::EInvalidGraphic(FormatName(format) + " image is not valid");
}

void CheckImportSize(std::uint64_t width, std::uint64_t height, const ImportLimits& limits,
                     PictureFormat format) {
    // An empty side counts as bad content, not as a size problem, so it is tested before the
    // limit. A picture of exactly maxPixels passes.
    if (width == 0 || height == 0) {
        ImportNotValid(format);
    }
    // Each side is below 2^32, so the product cannot wrap.
    if (width * height > limits.maxPixels) {
        throw vcl::EOutOfResources("Out of system resources");
    }
}

void ImportPicture(PictureFormat format, const std::vector<std::uint8_t>& file,
                   const FrameSink& sink, const ImportLimits& limits) {
    switch (format) {
        case PictureFormat::Png:
            return ImportPng(file, sink, limits);
        case PictureFormat::Jpeg:
            return ImportJpeg(file, sink, limits);
        case PictureFormat::Gif:
            return ImportGif(file, sink, limits);
        case PictureFormat::Webp:
            return ImportWebp(file, sink, limits);
        case PictureFormat::Pbm:
            break;
    }
    // A PBM holds one picture here, so the sink is called once. ReadPbm applies its own size cap
    // instead of limits, and the image is gone once the sink returns.
    sink(ReadPbm(file));
}

}  // namespace cli
