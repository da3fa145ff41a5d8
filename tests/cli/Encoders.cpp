/*
 * Turns pictures held as 0xAARRGGBB pixels into PNG, JPEG, WebP and TIFF bytes by driving the
 * format libraries directly. The still PNG, JPEG and WebP encoders first lay the pixels out in the
 * byte order their library reads, then copy the library's buffer into a Bytes and release it with
 * the function that buffer calls for. The TIFF encoder writes a file in a temporary folder and
 * reads it back instead. Checked steps go through Require, which throws with the name of the step,
 * so a failed encoding doesn't reach a test's comparison.
 */
#include "Encoders.h"

#include <spng.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "CliFixtures.h"

namespace {

// Shifts each pixel out lowest byte first, so the order is B, G, R, A on any machine: 0xFF102030
// becomes 30 20 10 FF.
std::vector<std::uint8_t> Bgra(const render::RgbImage& image) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t p : image.argb) {
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                      static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)});
    }
    return bytes;
}

// Throws, so an encoder that returns Bytes can stop midway; gtest's ASSERT macros only work in
// functions that return void.
void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

}  // namespace

Bytes EncodePng(const render::RgbImage& image) {
    // PNG stores its samples as R, G, B, A, so Bgra doesn't serve here: 0xFF102030 becomes 10 20
    // 30 FF.
    std::vector<std::uint8_t> rgba;
    for (const std::uint32_t p : image.argb) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    // The deleter frees the context also when a Require below throws.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                             spng_ctx_free);
    // Has to come before the encoding, or there is no buffer for spng_get_png_buffer to hand over.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &header);
    // SPNG_FMT_PNG says the data already has the header's layout, here 4 bytes a pixel, so its
    // length must be width * height * 4. The finalize flag writes the closing chunk, without which
    // the file would be incomplete.
    Require(spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG,
                              SPNG_ENCODE_FINALIZE) == 0,
            "PNG encoding");
    std::size_t size = 0;
    int error = 0;
    // The caller owns this buffer from here on; it comes from malloc, hence std::free after the
    // copy.
    auto* png = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx.get(), &size, &error));
    Require(png != nullptr, "PNG buffer");
    Bytes out(png, png + size);
    std::free(png);
    return out;
}

Bytes EncodeJpeg(const render::RgbImage& image, int quality) {
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    const std::vector<std::uint8_t> bgra = Bgra(image);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows packed without padding, which is how Bgra lays them out. The null
    // pointer has TurboJPEG allocate the output, to be released with tjFree. JPEG has no alpha, so
    // the fourth byte of each pixel is dropped.
    Require(tjCompress2(handle.get(), bgra.data(), image.width, 0, image.height, TJPF_BGRA, &jpeg,
                        &size, TJSAMP_444, quality, 0) == 0,
            "JPEG encoding");
    Bytes out(jpeg, jpeg + size);
    tjFree(jpeg);
    return out;
}

Bytes EncodeWebp(const render::RgbImage& image) {
    const std::vector<std::uint8_t> bgra = Bgra(image);
    std::uint8_t* webp = nullptr;
    // The colour under fully transparent pixels may change even in this lossless mode; pixels with
    // some alpha come back exactly.
    const std::size_t size =
        WebPEncodeLosslessBGRA(bgra.data(), image.width, image.height, image.width * 4, &webp);
    Require(size != 0, "WebP encoding");
    Bytes out(webp, webp + size);
    WebPFree(webp);
    return out;
}

// Needs at least one frame, and each the size of the first, which sets the canvas and the memory
// the pixels are copied into.
Bytes EncodeAnimatedWebp(const std::vector<render::RgbImage>& frames) {
    const int width = frames.front().width;
    const int height = frames.front().height;
    WebPAnimEncoderOptions options;
    Require(WebPAnimEncoderOptionsInit(&options) != 0, "animation options");
    const std::unique_ptr<WebPAnimEncoder, void (*)(WebPAnimEncoder*)> encoder(
        WebPAnimEncoderNew(width, height, &options), WebPAnimEncoderDelete);
    WebPConfig config;
    Require(WebPConfigInit(&config) != 0, "WebP config");
    config.lossless = 1;
    int timestamp = 0;
    for (const render::RgbImage& frame : frames) {
        WebPPicture picture;
        Require(WebPPictureInit(&picture) != 0, "WebP picture");
        // Must be set before WebPPictureAlloc, which goes by it to allocate ARGB pixels rather
        // than YUV planes; picture.argb would otherwise be null.
        picture.use_argb = 1;
        picture.width = width;
        picture.height = height;
        Require(WebPPictureAlloc(&picture) != 0, "WebP picture memory");
        // libwebp's ARGB pixels are 0xAARRGGBB too, and a newly allocated picture has no gap
        // between rows, so one straight copy is enough.
        std::copy(frame.argb.begin(), frame.argb.end(), picture.argb);
        // The result is kept so that the picture is freed before Require can throw.
        const bool added = WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config) != 0;
        WebPPictureFree(&picture);
        Require(added, "WebP frame");
        timestamp += 100;
    }
    // A null frame ends the input, and its timestamp ends the last frame: three frames start at 0,
    // 100 and 200 ms and this gives 300.
    WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    Require(WebPAnimEncoderAssemble(encoder.get(), &data) != 0, "WebP animation");
    Bytes out(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return out;
}

Bytes EncodeTiff(const std::vector<render::RgbImage>& pages, TiffForm form) {
    const TempDir dir;
    const std::string path = dir.File("pages.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    Require(tiff != nullptr, "TIFFOpen failed");
    for (const render::RgbImage& page : pages) {
        // The tags belong to the current page alone; TIFFWriteDirectory starts the next with none,
        // so all are set again.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(page.width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.height));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(form.bits));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t{4});
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // libtiff takes this tag as a count and a pointer to values, so it needs a variable.
        std::uint16_t alpha =
            form.associatedAlpha ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
        const int scale = form.bits == 16 ? 257 : 1;  // 16 bits: each byte twice
        std::vector<std::uint16_t> row16(static_cast<std::size_t>(page.width) * 4);
        std::vector<std::uint8_t> row8(row16.size());
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                const std::uint32_t p = page.argb[static_cast<std::size_t>(y * page.width + x)];
                const std::uint32_t a = p >> 24;
                const std::uint32_t channels[] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
                for (int c = 0; c < 4; ++c) {
                    std::uint32_t v = c < 3 ? channels[c] : a;
                    if (c < 3 && form.associatedAlpha) {
                        // Premultiplies, rounding to nearest: v = 201 with a = 128 gives (25728 +
                        // 127) / 255 = 101. Alpha itself stays as it is.
                        v = (v * a + 127) / 255;
                    }
                    const auto i = static_cast<std::size_t>(x * 4 + c);
                    row8[i] = static_cast<std::uint8_t>(v);
                    // Widening comes after premultiplying, so the 16-bit form has the same
                    // rounding as the 8-bit one: 0xAB becomes 0xABAB.
                    row16[i] = static_cast<std::uint16_t>(v * scale);
                }
            }
            void* row = form.bits == 16 ? static_cast<void*>(row16.data()) : row8.data();
            Require(TIFFWriteScanline(tiff, row, static_cast<std::uint32_t>(y), 0) == 1,
                    "TIFFWriteScanline failed");
        }
        Require(TIFFWriteDirectory(tiff) == 1, "TIFFWriteDirectory failed");
    }
    // Closing writes out what libtiff still holds, so it must come before the file is read.
    TIFFClose(tiff);
    return ReadBytes(path);
}

render::RgbImage GradientImage(int width, int height) {
    render::RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const vcl::TColor c = Gradient(x, y);
            // The top byte makes each pixel opaque. A TColor is taken apart by its getters because
            // its channels aren't in 0xAARRGGBB order.
            image.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(vcl::GetRValue(c)) << 16 |
                             static_cast<std::uint32_t>(vcl::GetGValue(c)) << 8 | vcl::GetBValue(c);
        }
    }
    return image;
}
