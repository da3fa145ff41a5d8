// Fuzz target: the bitmap reader, then everything a loaded bitmap is used
// for (rows for the screen, the reduction).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TBitmap bitmap;
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        bitmap.LoadFromStream(stream);
    } catch (const vcl::Exception&) {
        return 0;
    }
    // A header may claim up to the pixel-memory cap with a few bytes of data;
    // walking such a picture proves nothing new and only slows the search.
    constexpr std::int64_t kMaxPixelsToWalk = std::int64_t{1} << 12;
    if (std::int64_t{bitmap.Width()} * bitmap.Height() > kMaxPixelsToWalk) {
        return 0;
    }
    std::vector<std::uint32_t> row(static_cast<std::size_t>(bitmap.Width()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.ReadRowArgb(y, row.data());
    }
    bitmap.GetPixel(bitmap.Width() - 1, bitmap.Height() - 1);
    bitmap.SetPixelFormat(vcl::pf1bit);
    return 0;
}
