// PNG, JPEG, WebP and TIFF (Windows builds) through the Windows Imaging Component:
// each frame the system's decoder gives, whole.
#include "formats/read/WicPicture.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// Opens the picture once and hands its frames to sink in file order, each decoded just before it
// is passed on, so one frame's pixels are built at a time. A frame that fails raises from
// WicPicture after the earlier ones have already reached sink.
void ImportFrames(const GUID& container, PictureFormat format,
                  const std::vector<std::uint8_t>& file, const FrameSink& sink,
                  const ImportLimits& limits) {
    const WicPicture picture(container, format, file);
    const std::size_t frames = picture.Frames();
    if (frames == 0) {
        ImportNotValid(format);
    }
    // Checked before the first frame is decoded, so a picture over the limit gives sink nothing;
    // exactly maxFrames still passes.
    if (frames > limits.maxFrames) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // The system's decoders give no frame timing here.
        sink(picture.Pixels(picture.Frame(i).Get(), limits), std::nullopt);
    }
}

}  // namespace

void ImportPng(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    ImportFrames(GUID_ContainerFormatPng, PictureFormat::Png, file, sink, limits);
}

void ImportJpeg(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    ImportFrames(GUID_ContainerFormatJpeg, PictureFormat::Jpeg, file, sink, limits);
}

// WebpImport.cpp defines a function of the same signature through libwebp, so a program can link
// only one of the two.
void ImportWebp(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    ImportFrames(GUID_ContainerFormatWebp, PictureFormat::Webp, file, sink, limits);
}

void ImportTiff(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    ImportFrames(GUID_ContainerFormatTiff, PictureFormat::Tiff, file, sink, limits);
}

}  // namespace formats
