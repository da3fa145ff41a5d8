// Implements vcl/shared/ClipboardPictures.h: the byte layouts of pictures on
// the clipboard.
#include "vcl/shared/ClipboardPictures.h"

#include <algorithm>

#include "vcl/Streams.h"
#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/BmpLayout.h"

namespace vcl {

namespace {

// A BITMAPINFOHEADER for a 24-bit bottom-up image.
void PutInfoHeader24(std::vector<std::uint8_t>& out, int width, int height,
                     std::uint32_t imageBytes) {
    // A positive height marks the rows as bottom-up, so both callers must write the last row
    // first.
    bmp::InfoHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = 24;
    header.imageBytes = imageBytes;
    bmp::PutInfoHeader(out, header);
}

// One channel laid over white by alpha (0..255).
std::uint8_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    // Adding 127 before the division rounds to the nearest value. Alpha 255 keeps the channel and
    // alpha 0 gives 255; channel 0 at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

std::vector<std::uint8_t> BmpFileOfArgb(int width, int height, const std::uint32_t* pixels) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const auto stride = static_cast<std::size_t>(detail::RowBytes(width, 24));
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    constexpr std::uint32_t kHeadersBytes = bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes;
    // The file header holds the total size in 32 bits. Taking the headers off the limit, instead
    // of adding them to imageBytes, keeps the test itself from wrapping.
    if (imageBytes > 0xFFFFFFFF - kHeadersBytes) {
        return {};
    }
    std::vector<std::uint8_t> out;
    out.reserve(kHeadersBytes + imageBytes);
    bmp::PutFileHeader(out,
                       {static_cast<std::uint32_t>(kHeadersBytes + imageBytes), kHeadersBytes});
    PutInfoHeader24(out, width, height, static_cast<std::uint32_t>(imageBytes));
    for (int y = height - 1; y >= 0; --y) {
        // The source rows follow each other without padding, so pixels must hold width * height
        // values.
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t alpha = p >> 24;
            // BMP stores blue, green, red, which is the value's bytes from the lowest up.
            out.push_back(OverWhite(p & 0xFF, alpha));
            out.push_back(OverWhite((p >> 8) & 0xFF, alpha));
            out.push_back(OverWhite((p >> 16) & 0xFF, alpha));
        }
        // BMP rows fill whole four-byte units: 5 pixels take 15 bytes and get one zero byte.
        out.resize(out.size() + stride - static_cast<std::size_t>(width) * 3, 0);
    }
    return out;
}

std::vector<std::uint8_t> BmpFileOfPackedDib(const std::uint8_t* dib, std::size_t size) {
    if (dib == nullptr) {
        return {};
    }
    const auto header = bmp::ParseInfoHeader(ByteReader({dib, size}));
    // Refuses headers shorter than the info header and headers that claim more bytes than the
    // buffer holds.
    if (!header || header->headerBytes < bmp::kInfoHeaderBytes || header->headerBytes > size) {
        return {};
    }
    const std::uint32_t compression = header->compression;
    // Counted from the start of the file to be built, so the file header is included. With a
    // 40-byte header, three masks and no colour table the pixels start at 14 + 40 + 12 = 66.
    std::uint64_t offset = bmp::kFileHeaderBytes + static_cast<std::uint64_t>(header->headerBytes);
    // Colour masks follow a short header instead of being part of it.
    if (header->headerBytes == bmp::kInfoHeaderBytes) {
        offset += compression == detail::kCompressionBitFields        ? bmp::kMaskBytes
                  : compression == detail::kCompressionAlphaBitFields ? bmp::kAlphaMaskBytes
                                                                      : 0;
    }
    offset += bmp::TableColours(*header) * 4;
    // An offset exactly at the end passes, so a buffer that stops after its headers still gives a
    // file; whether the pixels are complete is not checked here.
    if (offset > bmp::kFileHeaderBytes + size) {
        return {};
    }
    std::vector<std::uint8_t> out;
    out.reserve(bmp::kFileHeaderBytes + size);
    bmp::PutFileHeader(out, {static_cast<std::uint32_t>(
                                 std::min<std::uint64_t>(bmp::kFileHeaderBytes + size, 0xFFFFFFFF)),
                             static_cast<std::uint32_t>(offset)});
    out.insert(out.end(), dib, dib + size);
    return out;
}

std::vector<std::uint8_t> PackedDibOf(const TBitmap& bitmap) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const auto stride = static_cast<std::size_t>(detail::RowBytes(width, 24));
    std::vector<std::uint8_t> out;
    out.reserve(bmp::kInfoHeaderBytes + stride * static_cast<std::size_t>(height));
    PutInfoHeader24(out, width, height, static_cast<std::uint32_t>(stride * height));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = height - 1; y >= 0; --y) {
        bitmap.ReadRowArgb(y, row.data());
        for (const std::uint32_t p : row) {
            // The cast keeps the low byte, and alpha is dropped: unlike in BmpFileOfArgb, nothing
            // is laid over white.
            out.push_back(static_cast<std::uint8_t>(p));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
            out.push_back(static_cast<std::uint8_t>(p >> 16));
        }
        out.resize(out.size() + stride - static_cast<std::size_t>(width) * 3, 0);
    }
    return out;
}

std::unique_ptr<TBitmap> ReadBmpBytes(std::vector<std::uint8_t> bytes) {
    auto bitmap = std::make_unique<TBitmap>();
    TMemoryStream stream(std::move(bytes));
    // If loading throws, the unique_ptr frees the bitmap and the exception reaches the caller.
    bitmap->LoadFromStream(stream);
    return bitmap;
}

}  // namespace vcl
