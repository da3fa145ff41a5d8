// Reading the pictures the window does not read (PNG, JPEG, GIF, WebP, PBM)
// with libraries made for them, frame by frame, within the pixel caps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/RgbImage.h"
#include "vcl/graphics/Limits.h"

namespace cli {

enum class PictureFormat { Png, Jpeg, Gif, Webp, Pbm };

// "PNG", "JPEG", "GIF", "WebP" or "PBM", as messages name the format.
std::string FormatName(PictureFormat format);

// What a decoder may allocate: a frame (or the canvas an animation is drawn
// on) of at most maxPixels pixels, and at most maxFrames frames.
struct ImportLimits {
    std::uint64_t maxPixels = vcl::limits::kMaxPixelBytes / sizeof(std::uint32_t);
    std::size_t maxFrames = std::size_t{1} << 16;
};

// Receives each frame in turn as unpremultiplied 0xAARRGGBB pixels, the
// whole canvas for an animation. The image is only valid during the call.
using FrameSink = std::function<void(const render::RgbImage& frame)>;

// Decodes the file's frames. Raises vcl::EInvalidGraphic "<FORMAT> image is
// not valid" when the decoder refuses the content, vcl::EOutOfResources "Out
// of system resources" beyond the limits (PBM keeps its own texts, see Pbm.h).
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

// The failures every decoder raises.
[[noreturn]] void ImportNotValid(PictureFormat format);
// Raises "Out of system resources" when width x height exceeds the limits.
void CheckImportSize(std::uint64_t width, std::uint64_t height, const ImportLimits& limits,
                     PictureFormat format);

}  // namespace cli
