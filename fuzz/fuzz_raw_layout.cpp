// Fuzz target: raw bytes read back as a picture, in a layout the first four
// bytes choose, then everything the picture is used for: the options'
// pipeline at another size with options the next eight bytes choose,
// packing it again, the terminal drawing and the C output with its preview.
// Unpacking what was packed must give the same picture; the pipeline a
// picture of the size asked for, the same from its two stages held apart;
// and the options written as vux arguments must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzOptions.h"
#include "cli/CommandLine.h"
#include "cli/Terminal.h"
#include "formats/Layouts.h"
#include "formats/write/CSource.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "render/VuxArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kChoice = 4;
    // Sides up to 32 keep every input quick; the rules do not change with size.
    constexpr int kMaxSide = 32;
    if (size < kChoice + kOptionBytes) {
        return 0;
    }
    formats::Layout layout;
    layout.width = 1 + data[0] % kMaxSide;
    layout.height = 1 + data[1] % kMaxSide;
    layout.packing = static_cast<formats::Packing>(data[2] % 4);
    layout.rotate = 90 * (data[2] / 4 % 4);
    layout.flip = static_cast<formats::Flip>(data[3] % 3);
    std::vector<std::uint8_t> bytes(data + kChoice + kOptionBytes, data + size);
    bytes.resize(layout.ByteCount());

    const render::MonoImage picture = formats::Unpack(bytes, layout);
    if (formats::Unpack(formats::Pack(picture, layout), layout) != picture) {
        std::abort();
    }
    const render::RenderOptions options =
        OptionsFrom(data + kChoice, render::PictureSize{layout.height, layout.width});
    const render::MonoRows rows(picture);
    const render::MonoImage rendered = render::Render(rows, options);
    if (rendered.width != layout.height || rendered.height != layout.width ||
        render::Quantize(render::Shape(rows, options), options) != rendered) {
        std::abort();
    }
    std::vector<std::string> args = {"export", "in.bin", "--to", "bin"};
    const std::vector<std::string> written = render::VuxArguments(options);
    args.insert(args.end(), written.begin(), written.end());
    if (!(cli::ParseCommandLine(args).invocation.render == options)) {
        std::abort();
    }
    cli::RenderForTerminal(picture, cli::ShowStyle{});
    formats::CSource({{"img", picture, picture}}, "img", layout,
                     formats::CFormat{.style = formats::CStyle::Arduino, .word = 16, .mask = true});
    return 0;
}
