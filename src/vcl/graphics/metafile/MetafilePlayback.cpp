/*
 * Fills a new bitmap with the background colour, wraps it in a raster and hands that to the player
 * for the metafile's format. One work budget, sized from the bitmap's area and holding the stop
 * token, goes with the raster through the whole playback. When it is spent, playback ends early
 * and the picture drawn so far is returned. The two helpers turn a record's bytes into a bitmap
 * and its raster operation code into a blit.
 */
#include "vcl/graphics/metafile/MetafilePlayback.h"

#include <new>
#include <vector>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/Pixels.h"
#include "vcl/graphics/metafile/MetafilePlayers.h"

namespace vcl {

namespace detail {

std::unique_ptr<BitmapImage> ReadRecordBitmap(std::span<const std::uint8_t> info,
                                              std::span<const std::uint8_t> pixels,
                                              WorkBudget& budget) {
    // Copying the bytes together costs about a unit for every 16.
    budget.Spend((info.size() + pixels.size()) / 16 + 1);
    // The loader reads a bitmap from one stream, so the pixels are placed directly behind the
    // header and colour table.
    std::vector<std::uint8_t> dib(info.begin(), info.end());
    dib.insert(dib.end(), pixels.begin(), pixels.end());
    TMemoryStream stream(std::move(dib));
    try {
        auto image = ReadDib(stream, budget.Stop());
        // Decoding took about a unit for every 8 bytes of pixel memory (a
        // few run-length bytes can fill much of it).
        budget.Spend(image->bits.Size() / 8);
        if (image->width > 0 && image->height > 0) {
            return image;
        }
    } catch (const EAbort&) {
        // A requested stop has to reach the caller; the handler below would take it for an
        // unreadable bitmap and let playback go on.
        throw;
    } catch (const Exception&) {
        // A bitmap the loader would refuse is not drawn.
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

std::optional<BlitOp> BlitOpOf(std::uint32_t rop) {
    switch (rop) {
        case 0x00CC0020:  // SRCCOPY
            return BlitOp::Copy;
        case 0x008800C6:  // SRCAND
            return BlitOp::And;
        case 0x00EE0086:  // SRCPAINT
            return BlitOp::Or;
        case 0x00660046:  // SRCINVERT
            return BlitOp::Xor;
        case 0x00330008:  // NOTSRCCOPY
            return BlitOp::NotCopy;
        default:
            return std::nullopt;
    }
}

}  // namespace detail

std::unique_ptr<TBitmap> DrawMetafile(const TMetafile& metafile, int width, int height,
                                      TColor background, const std::stop_token& stop) {
    if (metafile.Empty() || width <= 0 || height <= 0) {
        return std::make_unique<TBitmap>();
    }
    // Checked before the image is allocated, so a stop already requested costs no pixel memory.
    ThrowIfStopped(stop);
    auto image = detail::MakeDeviceImage(width, height);
    // A TColor has red in its low byte, while the pixel has it in bits 16 to 23: pure red,
    // 0x0000FF, is stored as 0x00FF0000.
    const std::uint32_t fill = static_cast<std::uint32_t>(GetRValue(background)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(background)) << 8 |
                               GetBValue(background);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image->Row(y);
        for (int x = 0; x < width; ++x) {
            detail::StoreU32(row + 4 * static_cast<std::size_t>(x), fill);
        }
    }
    // Both sides are widened first, as the product of two ints can pass the range of int.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    detail::WorkBudget budget(limits::kMaxPlaybackWork + limits::kPlaybackWorkPerPixel * pixels,
                              stop);
    detail::PlaybackRaster raster(*image, budget);
    try {
        if (metafile.Enhanced()) {
            detail::PlayEnhancedMetafile(metafile.Data(), raster);
        } else {
            detail::PlayWindowsMetafile(metafile.Data(), raster);
        }
    } catch (const detail::BudgetSpent&) {
        // What is drawn so far is the picture.
    }
    return std::make_unique<TBitmap>(std::move(image));
}

}  // namespace vcl
