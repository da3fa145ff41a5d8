// Fuzz target: the metafile reader (enhanced and placeable Windows
// metafiles), the playback drawing what it reads at its own size, or fitted
// into 64 x 64 pixels when it is larger, and the drawing through vux's
// options, as vux converts a metafile with options (the options from the
// file's last bytes).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzOptions.h"
#include "render/Render.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ScaledImage.h"
#include "vcl/graphics/metafile/MetafilePlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMetafile metafile;
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        metafile.LoadFromStream(stream);
    } catch (const vcl::Exception&) {
        return 0;
    }
    const vcl::ImageSize fitted = vcl::FitInside(metafile.Width(), metafile.Height(), 64, 64);
    const auto drawn = vcl::DrawMetafile(metafile, fitted.width, fitted.height);
    if (drawn->Width() != fitted.width || drawn->Height() != fitted.height) {
        __builtin_trap();
    }
    if (size >= kOptionBytes) {
        render::Render(*drawn, OptionsFrom(data + size - kOptionBytes, render::PictureSize{}));
    }
    return 0;
}
