// TIFF through libtiff, each page (directory) a frame. Grey and RGB pages of
// eight or sixteen bits in strips, with or without alpha, are read row by
// row, so that each value is kept as it is (sixteen bits rounded as every
// decoder rounds them); every other kind (bilevel, palette, YCbCr, CMYK,
// tiles, separate planes) through libtiff's RGBA reader.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "formats/read/PictureImport.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr auto kFormat = PictureFormat::Tiff;

// The file's bytes as libtiff reads them: from memory, never written.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    std::uint64_t at = 0;
};

tmsize_t ReadFromMemory(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    const std::uint64_t left =
        file->bytes->size() - std::min<std::uint64_t>(file->at, file->bytes->size());
    const auto n =
        std::min<std::uint64_t>(left, static_cast<std::uint64_t>(std::max<tmsize_t>(size, 0)));
    std::memcpy(buffer, file->bytes->data() + file->at, n);
    file->at += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const std::uint64_t base = whence == SEEK_CUR   ? file->at
                               : whence == SEEK_END ? file->bytes->size()
                                                    : 0;
    file->at = base + offset;
    return file->at;
}

int CloseNothing(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->bytes->size();
}

// The bytes are in memory already: libtiff reads them in place, as it
// reads a file it maps.
int Map(thandle_t handle, void** base, toff_t* size) {
    const std::vector<std::uint8_t>& bytes = *static_cast<MemoryFile*>(handle)->bytes;
    *base = const_cast<std::uint8_t*>(bytes.data());
    *size = bytes.size();
    return 1;
}

void Unmap(thandle_t, void*, toff_t) {}

// libtiff's messages are not vux's: a fault ends as "TIFF image is not valid".
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

template <typename T>
T Field(TIFF* tiff, ttag_t tag) {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

std::uint32_t Unpremultiplied(std::uint32_t value, std::uint32_t alpha) {
    return alpha == 0 ? 0 : std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha);
}

// An 8-bit value from the row: a byte, or a sixteen-bit value rounded.
std::uint32_t Value(const std::uint8_t* row, std::size_t index, int bits) {
    if (bits == 8) {
        return row[index];
    }
    std::uint16_t wide = 0;
    std::memcpy(&wide, row + 2 * index, 2);  // libtiff gives the machine's order
    return EightBits(wide);
}

// Grey or RGB in strips, 8 or 16 bits, the first extra sample alpha.
bool ReadsByRows(TIFF* tiff) {
    const auto photometric = Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
    const auto bits = Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE);
    const auto samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    const int colours = photometric == PHOTOMETRIC_MINISBLACK ? 1 : 3;
    return (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_RGB) &&
           (bits == 8 || bits == 16) && samples >= colours && samples <= colours + 1 &&
           Field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_CONTIG &&
           Field<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_UINT &&
           !TIFFIsTiled(tiff);
}

// Whether the page's alpha is premultiplied: so it is when said, or when
// an extra sample's meaning is not given (as libtiff's reader takes it).
bool AssociatedAlpha(TIFF* tiff) {
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds);
    return count > 0 && kinds != nullptr && kinds[0] != EXTRASAMPLE_UNASSALPHA;
}

void ReadRows(TIFF* tiff, render::RgbImage& image) {
    const auto photometric = Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
    const int bits = Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE);
    const std::size_t samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK;
    const bool alpha = samples == (grey ? 2u : 4u);
    const bool associated = alpha && AssociatedAlpha(tiff);
    const auto width = static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize64(tiff)));
    if (row.size() < width * samples * static_cast<std::size_t>(bits / 8)) {
        ImportNotValid(kFormat);
    }
    for (int y = 0; y < image.height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) != 1) {
            ImportNotValid(kFormat);
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = x * samples;
            std::uint32_t r = Value(row.data(), at, bits);
            std::uint32_t g = grey ? r : Value(row.data(), at + 1, bits);
            std::uint32_t b = grey ? r : Value(row.data(), at + 2, bits);
            const std::uint32_t a = alpha ? Value(row.data(), at + samples - 1, bits) : 255;
            if (associated) {
                r = Unpremultiplied(r, a);
                g = Unpremultiplied(g, a);
                b = Unpremultiplied(b, a);
            }
            image.argb[static_cast<std::size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

// libtiff's reader gives A, B, G, R from the high byte down, alpha always
// premultiplied.
void ReadRgba(TIFF* tiff, render::RgbImage& image) {
    if (TIFFReadRGBAImageOriented(tiff, static_cast<std::uint32_t>(image.width),
                                  static_cast<std::uint32_t>(image.height), image.argb.data(),
                                  ORIENTATION_TOPLEFT, 1) != 1) {
        ImportNotValid(kFormat);
    }
    for (std::uint32_t& pixel : image.argb) {
        const std::uint32_t a = TIFFGetA(pixel);
        std::uint32_t r = TIFFGetR(pixel);
        std::uint32_t g = TIFFGetG(pixel);
        std::uint32_t b = TIFFGetB(pixel);
        if (a != 255) {
            r = Unpremultiplied(r, a);
            g = Unpremultiplied(g, a);
            b = Unpremultiplied(b, a);
        }
        pixel = a << 24 | r << 16 | g << 8 | b;
    }
}

}  // namespace

void ImportTiff(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits) {
    const std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) {
        throw std::bad_alloc();
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
    // No buffer of libtiff's may take more than the largest frame could (16
    // bits in each of 4 samples), or than its decoders' own tables need.
    constexpr std::uint64_t kDecoderTables = 1 << 20;
    TIFFOpenOptionsSetMaxSingleMemAlloc(
        options.get(),
        static_cast<tmsize_t>(std::max<std::uint64_t>(limits.maxPixels * 8, kDecoderTables)));
    MemoryFile memory{&file};
    const std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("picture", "r", &memory, ReadFromMemory, WriteNothing, Seek, CloseNothing,
                          Size, Map, Unmap, options.get()));
    if (!tiff) {
        ImportNotValid(kFormat);
    }
    std::size_t frames = 0;
    do {
        if (++frames > limits.maxFrames) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        const auto width = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH);
        const auto height = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH);
        CheckImportSize(width, height, limits, kFormat);
        render::RgbImage image(static_cast<int>(width), static_cast<int>(height));
        if (ReadsByRows(tiff.get())) {
            ReadRows(tiff.get(), image);
        } else {
            ReadRgba(tiff.get(), image);
        }
        sink(image, std::nullopt);
    } while (TIFFReadDirectory(tiff.get()));
}

}  // namespace formats
