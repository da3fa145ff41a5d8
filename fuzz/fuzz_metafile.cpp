// Fuzz target: the metafile reader (enhanced and placeable Windows metafiles).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMetafile metafile;
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        metafile.LoadFromStream(stream);
    } catch (const vcl::Exception&) {
        return 0;
    }
    metafile.Width();
    metafile.Height();
    return 0;
}
