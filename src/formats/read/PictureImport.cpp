/*
 * Sends a picture file to the decoder of its format, and holds the size check and the "not valid"
 * failure that decoders share.
 */
#include "formats/read/PictureImport.h"

#include "vcl/graphics/ReaderFaults.h"

namespace formats {

void ImportNotValid(PictureFormat format) {
    vcl::Raise(vcl::ReaderFault::InvalidImage, kPictureFormats.Title(format));
}

void CheckImportSize(std::uint64_t width, std::uint64_t height, const ImportLimits& limits,
                     PictureFormat format) {
    // Tested before the product, which would be 0 and pass any limit.
    if (width == 0 || height == 0) {
        ImportNotValid(format);
    }
    // Each side is below 2^32, so the product cannot wrap.
    if (width * height > limits.maxPixels) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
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
        case PictureFormat::Tiff:
            return ImportTiff(file, sink, limits);
        // PBM leaves the switch for the call below it, so the function also has a path for a value
        // outside the enum: it would be read as PBM.
        case PictureFormat::Pbm:
            break;
    }
    ImportPbm(file, sink, limits);
}

}  // namespace formats
