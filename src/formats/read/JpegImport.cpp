// JPEG through libjpeg-turbo's TurboJPEG interface.
#include <turbojpeg.h>

#include <memory>

#include "formats/read/PictureImport.h"

namespace formats {

namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A failure, or only a warning (a file that ends early decodes what it has,
// the rest grey, as Qt's reader showed it too).
bool Decoded(int result, tjhandle handle) {
    return result == 0 || tjGetErrorCode(handle) == TJERR_WARNING;
}

}  // namespace

void ImportJpeg(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    constexpr auto format = PictureFormat::Jpeg;
    const std::unique_ptr<void, HandleDeleter> owner(tjInitDecompress());
    tjhandle handle = owner.get();
    if (handle == nullptr) {
        throw std::bad_alloc();
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(handle, file.data(), static_cast<unsigned long>(file.size()), &width,
                            &height, &subsampling, &colourspace) != 0) {
        ImportNotValid(format);
    }
    CheckImportSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), limits,
                    format);
    render::RgbImage image(width, height);
    auto* bytes = reinterpret_cast<unsigned char*>(image.argb.data());
    // A progressive file may hold any number of scans; more than a few
    // hundred is an attack, not a picture.
    constexpr int kFlags = TJFLAG_LIMITSCANS;
    const bool cmyk = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
    // Blue, green, red, alpha bytes are 0xAARRGGBB values in memory; CMYK
    // is decoded in place and turned into RGB below.
    if (!Decoded(tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()), bytes,
                               width, 0, height, cmyk ? TJPF_CMYK : TJPF_BGRA, kFlags),
                 handle)) {
        ImportNotValid(format);
    }
    if (cmyk) {
        // Stored inverted, as Adobe writes it: each channel times black.
        for (std::uint32_t& pixel : image.argb) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&pixel);
            const std::uint32_t k = p[3];
            const std::uint32_t r = p[0] * k / 255;
            const std::uint32_t g = p[1] * k / 255;
            const std::uint32_t b = p[2] * k / 255;
            pixel = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    sink(image, std::nullopt);
}

}  // namespace formats
