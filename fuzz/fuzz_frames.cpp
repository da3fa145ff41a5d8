// Fuzz target: vux's own compressed frames read back, a reader like the
// others: the data and offsets of a compressed C header (with the comment
// that tells its images and layout) and the frames file of a compressed bin.
// Whatever is read must compress again and read back as the same pictures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/read/CSourceInput.h"
#include "formats/read/FramesFileInput.h"
#include "formats/read/Input.h"
#include "formats/write/CSource.h"
#include "formats/write/FramesFileWriter.h"
#include "vcl/SysUtils.h"

namespace {

formats::Input SourceOf(std::vector<std::uint8_t> text) {
    formats::Input input;
    input.name = std::string("-");  // a literal assigned trips GCC 12's -Wrestrict at -O2
    input.kind = formats::InputKind::Source;
    input.standardInput = true;
    input.content = std::move(text);
    return input;
}

std::vector<render::MonoImage> ReadHeader(const std::vector<std::uint8_t>& text) {
    std::vector<render::MonoImage> pictures;
    formats::ReadSourcePictures(SourceOf(text),
                                [&](const render::MonoImage& p) { pictures.push_back(p); });
    return pictures;
}

// Small sequences of one size go round once more.
constexpr std::size_t kRoundTripPixels = 1 << 14;

bool RoundTrips(const std::vector<render::MonoImage>& pictures) {
    std::size_t pixels = 0;
    for (const render::MonoImage& picture : pictures) {
        pixels += picture.black.size();
        if (picture.width != pictures.front().width || picture.height != pictures.front().height) {
            return false;
        }
    }
    return !pictures.empty() && pixels <= kRoundTripPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (formats::IsFramesFile(bytes)) {
        formats::FramesFile frames;
        try {
            frames = formats::ReadFramesFile(bytes);
        } catch (const vcl::Exception&) {
            return 0;
        }
        if (frames.images.size() * frames.layout.ByteCount() * 8 > kRoundTripPixels) {
            return 0;
        }
        for (const formats::Compression compression :
             {formats::Compression::Rle, formats::Compression::Delta}) {
            formats::FramesFile again = frames;
            again.compression = compression;
            if (formats::ReadFramesFile(formats::WriteFramesFile(again)).images != frames.images) {
                std::abort();
            }
        }
        return 0;
    }
    std::vector<render::MonoImage> pictures;
    try {
        pictures = ReadHeader(bytes);
    } catch (const vcl::Exception&) {
        return 0;
    }
    if (!RoundTrips(pictures)) {
        return 0;
    }
    std::vector<formats::NamedImage> images;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        images.push_back({"img_" + std::to_string(i), pictures[i], {}});
    }
    const formats::Layout layout{.width = pictures.front().width,
                                 .height = pictures.front().height};
    formats::CFormat format;
    format.compression = formats::Compression::Delta;
    const std::string text = formats::CSource(images, "img", layout, format);
    if (ReadHeader({text.begin(), text.end()}) != pictures) {
        std::abort();
    }
    return 0;
}
