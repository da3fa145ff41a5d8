// Reading the pictures the window does not read (PNG, JPEG, GIF, WebP, TIFF,
// PBM),
// frame by frame, within the pixel caps: with the libraries made for them,
// and PBM with our own reader.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/NameTable.h"
#include "render/RgbImage.h"
#include "vcl/graphics/Limits.h"

namespace formats {

enum class PictureFormat { Png, Jpeg, Gif, Webp, Tiff, Pbm };

// By the lower-case names of their extensions and of --from; messages name
// them by their titles ("PNG image is not valid").
inline constexpr render::NameTable kPictureFormats{std::to_array<render::Named<PictureFormat>>({
    {PictureFormat::Png, "png", "PNG"},
    {PictureFormat::Jpeg, "jpeg", "JPEG"},
    {PictureFormat::Jpeg, "jpg"},
    {PictureFormat::Gif, "gif", "GIF"},
    {PictureFormat::Webp, "webp", "WebP"},
    {PictureFormat::Tiff, "tiff", "TIFF"},
    {PictureFormat::Tiff, "tif"},
    {PictureFormat::Pbm, "pbm", "PBM"},
})};

// What a decoder may allocate: a frame (or the canvas an animation is drawn
// on) of at most maxPixels pixels, and at most maxFrames frames.
struct ImportLimits {
    std::uint64_t maxPixels = vcl::limits::kMaxPixelBytes / sizeof(std::uint32_t);
    std::size_t maxFrames = std::size_t{1} << 16;
};

// How long a frame of an animation is shown, in milliseconds, as the file
// gives it: GIF's delays (in hundredths of a second, 0 for a frame without
// a graphic control) and animated WebP's durations. Nothing for the frames of
// formats without timing (stills, TIFF's pages).
using FrameDuration = std::optional<int>;

// Receives each frame in turn as unpremultiplied 0xAARRGGBB pixels, the
// whole canvas for an animation, with its duration. The image is only valid
// during the call.
using FrameSink = std::function<void(const render::RgbImage& frame, FrameDuration duration)>;

// Decodes the file's frames. Raises vcl::EInvalidGraphic "<FORMAT> image is
// not valid" when the content is refused, vcl::EOutOfResources "Out of
// system resources" beyond the limits, and for PBM vcl::EReadError "Stream
// read error" when the pixels end early.
void ImportPicture(PictureFormat format, const std::vector<std::uint8_t>& file,
                   const FrameSink& sink, const ImportLimits& limits = {});

// One decoder per format, as ImportPicture calls them.
void ImportPng(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits);
void ImportJpeg(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits);
void ImportGif(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits);
void ImportWebp(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits);
// Each page a frame.
void ImportTiff(const std::vector<std::uint8_t>& file, const FrameSink& sink,
                const ImportLimits& limits);
// The plain (P1) and raw (P4) forms, 1 = black.
void ImportPbm(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits);

// A sixteen-bit channel rounded to eight bits, as every decoder rounds it.
constexpr std::uint32_t EightBits(std::uint16_t value) {
    return (static_cast<std::uint32_t>(value) * 255 + 32767) / 65535;
}

// The failures every decoder raises: ImportNotValid is vcl::ReaderFault's
// InvalidImage, named by the format's title.
[[noreturn]] void ImportNotValid(PictureFormat format);
// Raises "Out of system resources" when width x height exceeds the limits,
// and ImportNotValid when either is 0. Each side must be below 2^32.
void CheckImportSize(std::uint64_t width, std::uint64_t height, const ImportLimits& limits,
                     PictureFormat format);

}  // namespace formats
