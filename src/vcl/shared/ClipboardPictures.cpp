// Implements vcl/forms/ClipboardPictures.h: the byte layouts of pictures on
// the clipboard.
#include "vcl/shared/ClipboardPictures.h"

#include <algorithm>

#include "vcl/Streams.h"

namespace vcl {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A BITMAPINFOHEADER for a 24-bit bottom-up image.
void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height,
                   std::uint32_t imageBytes) {
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
}

std::size_t RowBytes24(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
}

// One channel laid over white by alpha (0..255).
std::uint8_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

std::vector<std::uint8_t> BmpFileOfArgb(int width, int height, const std::uint32_t* pixels) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t stride = RowBytes24(width);
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    if (imageBytes > 0xFFFFFFFF - kFileHeaderBytes - kInfoHeaderBytes) {
        return {};
    }
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderBytes + kInfoHeaderBytes + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + imageBytes));
    Put32(out, 0);
    Put32(out, kFileHeaderBytes + kInfoHeaderBytes);
    PutInfoHeader(out, width, height, static_cast<std::uint32_t>(imageBytes));
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t alpha = p >> 24;
            out.push_back(OverWhite(p & 0xFF, alpha));
            out.push_back(OverWhite((p >> 8) & 0xFF, alpha));
            out.push_back(OverWhite((p >> 16) & 0xFF, alpha));
        }
        out.resize(out.size() + stride - static_cast<std::size_t>(width) * 3, 0);
    }
    return out;
}

std::vector<std::uint8_t> BmpFileOfPackedDib(const std::uint8_t* dib, std::size_t size) {
    if (dib == nullptr || size < kInfoHeaderBytes) {
        return {};
    }
    const std::uint32_t headerBytes = Read32(dib);
    if (headerBytes < kInfoHeaderBytes || headerBytes > size) {
        return {};
    }
    const std::uint16_t bitCount = Read16(dib + 14);
    const std::uint32_t compression = Read32(dib + 16);
    const std::uint32_t coloursUsed = Read32(dib + 32);
    std::uint64_t offset = kFileHeaderBytes + static_cast<std::uint64_t>(headerBytes);
    // Colour masks follow a short header instead of being part of it.
    if (headerBytes == kInfoHeaderBytes) {
        offset += compression == kBitFields ? 12 : compression == kAlphaBitFields ? 16 : 0;
    }
    const std::uint64_t colours =
        coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
    offset += colours * 4;
    if (offset > kFileHeaderBytes + size) {
        return {};
    }
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderBytes + size);
    out.push_back('B');
    out.push_back('M');
    Put32(out,
          static_cast<std::uint32_t>(std::min<std::uint64_t>(kFileHeaderBytes + size, 0xFFFFFFFF)));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(offset));
    out.insert(out.end(), dib, dib + size);
    return out;
}

std::vector<std::uint8_t> PackedDibOf(const TBitmap& bitmap) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const std::size_t stride = RowBytes24(width);
    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderBytes + stride * static_cast<std::size_t>(height));
    PutInfoHeader(out, width, height, static_cast<std::uint32_t>(stride * height));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = height - 1; y >= 0; --y) {
        bitmap.ReadRowArgb(y, row.data());
        for (const std::uint32_t p : row) {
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
    bitmap->LoadFromStream(stream);
    return bitmap;
}

}  // namespace vcl
