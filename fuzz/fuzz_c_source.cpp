// Fuzz target: C source and XBM read back as pictures: the scan of the text
// (comments, strings, preprocessor lines, braces, numbers), the layouts
// that comments, XBM sizes and macros describe, and the arrays unpacked.
// Whatever is read must export as C and read back as the same picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/read/CSourceInput.h"
#include "formats/read/Input.h"
#include "formats/write/CSource.h"
#include "vcl/SysUtils.h"

namespace {

formats::Input SourceOf(std::vector<std::uint8_t> text, formats::Endian endian) {
    formats::Input input;
    input.name = std::string("-");  // a literal assigned trips GCC 12's -Wrestrict at -O2
    input.kind = formats::InputKind::Source;
    input.standardInput = true;
    input.content = std::move(text);
    // Arrays that say nothing of their layout are read as 8 x 8 pages.
    input.layout.width = 8;
    input.layout.height = 8;
    input.endian = endian;
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const formats::Endian endian = size % 2 == 0 ? formats::Endian::Little : formats::Endian::Big;
    std::vector<render::MonoImage> pictures;
    try {
        formats::ReadSourcePictures(SourceOf({data, data + size}, endian),
                                    [&](const render::MonoImage& p) { pictures.push_back(p); });
    } catch (const vcl::Exception&) {
        return 0;
    }
    // Small pictures go round once more, as vux's own header.
    constexpr std::size_t kRoundTripPixels = 4096;
    for (const render::MonoImage& picture : pictures) {
        if (picture.black.size() > kRoundTripPixels) {
            continue;
        }
        const formats::Layout layout{.width = picture.width, .height = picture.height};
        const std::string text = formats::CSource({{"img", picture, {}}}, "img", layout, {});
        std::vector<render::MonoImage> again;
        formats::ReadSourcePictures(SourceOf({text.begin(), text.end()}, endian),
                                    [&](const render::MonoImage& p) { again.push_back(p); });
        if (again.size() != 1 || again.front() != picture) {
            std::abort();
        }
    }
    return 0;
}
