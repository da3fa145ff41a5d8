// Fuzz target: a device-independent bitmap as another program puts it on the
// clipboard, through the file header made for it and the BMP reader, then
// back onto the clipboard as the screen is copied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/shared/ClipboardPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<vcl::TBitmap> bitmap;
    try {
        bitmap = vcl::ReadBmpBytes(vcl::BmpFileOfPackedDib(data, size));
    } catch (const vcl::Exception&) {
        return 0;
    }
    // A header may claim up to the pixel-memory cap with a few bytes of data;
    // walking such a picture proves nothing new and only slows the search.
    constexpr std::int64_t kMaxPixelsToWalk = std::int64_t{1} << 12;
    if (bitmap->Empty() || std::int64_t{bitmap->Width()} * bitmap->Height() > kMaxPixelsToWalk) {
        return 0;
    }
    // What was read can be copied and read again, pixel for pixel.
    const std::vector<std::uint8_t> dib = vcl::PackedDibOf(*bitmap);
    const std::unique_ptr<vcl::TBitmap> copy =
        vcl::ReadBmpBytes(vcl::BmpFileOfPackedDib(dib.data(), dib.size()));
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            if (copy->GetPixel(x, y) != bitmap->GetPixel(x, y)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
