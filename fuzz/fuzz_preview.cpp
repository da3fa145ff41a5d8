// Fuzz target: the open dialog's preview, from file bytes through the
// picture loader's reader to the picture fitted into a pane. The first byte
// chooses the reader, the second the pane's size; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/PreviewReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const char* const names[] = {"input.bmp", "input.ico", "input.emf", "input.wmf"};
    const std::string name = names[data[0] % 4];
    // Panes from 1 x 1 to 64 x 128: every aspect, few pixels to fill.
    const vcl::PreviewPane pane{1 + data[1] % 64, 1 + data[1] / 2, vcl::clWhite};
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data + 2, data + size));
    try {
        const vcl::ArgbImage image =
            vcl::ReadPreview(stream, name, pane, [](int, int) {}, {}).image;
        // Never larger than the pane, and every pixel there.
        if (image.width > pane.width || image.height > pane.height ||
            image.pixels.size() !=
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
            __builtin_trap();
        }
    } catch (const vcl::Exception&) {
    }
    return 0;
}
