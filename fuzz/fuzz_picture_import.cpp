// Fuzz target: what vux does with a picture of a kind the window does not
// read, or with standard input: the kind told by the signature, the
// decoder of that kind (PNG, JPEG, GIF, WebP, TIFF, PBM) within small caps, and
// every frame to the window's result and through the options' pipeline; a
// GIF's delays read from its blocks too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzOptions.h"
#include "formats/read/GifCanvas.h"
#include "formats/read/Input.h"
#include "formats/read/PictureImport.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "render/WindowResult.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    formats::Input input;
    try {
        input = formats::StandardInput(file, std::nullopt);
    } catch (const vcl::Exception&) {
        return 0;
    }
    if (input.kind != formats::InputKind::Foreign) {
        return 0;  // the window's readers have their own targets
    }
    // Small enough that each input takes well under a millisecond.
    formats::ImportLimits limits;
    limits.maxPixels = 1 << 14;
    limits.maxFrames = 16;
    // The options come from the file's last bytes, which decoders mostly skip.
    render::RenderOptions options;
    options.scaling = render::Scaling{};
    options.dither = render::Dither::FloydSteinberg;
    if (size >= kOptionBytes) {
        options = OptionsFrom(data + size - kOptionBytes, render::PictureSize{});
    }
    try {
        formats::ImportPicture(
            input.format, input.content,
            [&](const render::RgbImage& frame, formats::FrameDuration) {
                const render::ImageRows rows(frame);
                render::WindowResult(rows);
                render::Render(rows, options);
            },
            limits);
    } catch (const vcl::Exception&) {
    }
    if (input.format == formats::PictureFormat::Gif) {
        // The delays as the Windows build reads them, from the blocks.
        formats::GifFrameDelays(input.content, limits.maxFrames);
    }
    return 0;
}
