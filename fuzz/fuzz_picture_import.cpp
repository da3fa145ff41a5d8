// Fuzz target: what vux does with a picture of a kind the window does not
// read, or with standard input: the kind told by the signature, the
// decoder of that kind (PNG, JPEG, GIF, WebP, PBM) within small caps, and
// both reductions of every frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/Input.h"
#include "cli/PictureImport.h"
#include "cli/PixelRows.h"
#include "cli/Render.h"
#include "cli/VuxWriterPipeline.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    cli::Input input;
    try {
        input = cli::StandardInput(file, std::nullopt);
    } catch (const vcl::Exception&) {
        return 0;
    }
    if (input.kind != cli::InputKind::Foreign) {
        return 0;  // the window's readers have their own targets
    }
    // Small enough that each input takes well under a millisecond.
    cli::ImportLimits limits;
    limits.maxPixels = 1 << 14;
    limits.maxFrames = 16;
    cli::RenderOptions options;
    options.fit = cli::FitMode::Area;
    options.dither = cli::Dither::FloydSteinberg;
    try {
        cli::ImportPicture(
            input.format, input.content,
            [&](const cli::RgbImage& frame) {
                const cli::ImageRows rows(frame);
                cli::ReduceAsVuxWriter(rows);
                cli::Render(rows, options);
            },
            limits);
    } catch (const vcl::Exception&) {
    }
    return 0;
}
