// Fuzz target: the icon reader and the icon preview.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/IconReader.h"

// A vcl::Exception is an accepted answer only from loading; once an icon has loaded, an exception
// from its size or from decoding it over white escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TIcon icon;
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        icon.LoadFromStream(stream);
    } catch (const vcl::Exception&) {
        return 0;
    }
    icon.Width();
    icon.Height();
    vcl::DecodeIconImage(icon, vcl::clWhite);
    return 0;
}
