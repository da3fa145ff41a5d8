/*
 * Stores pixels in six layouts, from one-bit indices to 32-bit masked values, and reads, writes,
 * fills and converts them. The Make functions describe an image's format and size, then pass it to
 * Allocated, which works out the row length, checks the total and reserves the memory. The pixel
 * methods find a row with Row and choose their arithmetic by layout. GetPixel, SetPixel and
 * ReadRowArgb do no bounds checks, so coordinates must already lie inside the image; Fill clips
 * its rectangle itself. Indexed layouts write the nearest table colour, so a pixel may read back
 * differently from what was set.
 */
#include "vcl/graphics/BitmapImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/Pixels.h"
#include "vcl/graphics/ReaderFaults.h"

namespace vcl::detail {

namespace {

// 0xFFRRGGBB for a screen, from a TColor (0x00BBGGRR).
std::uint32_t ToArgb(TColor c) {
    // Red and blue change places: 0x00112233 has red 0x33 and blue 0x11 and becomes 0xFF332211.
    // The top byte makes the pixel opaque.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

int LayoutBits(Layout layout) {
    switch (layout) {
        case Layout::Indexed1:
            return 1;
        case Layout::Indexed4:
            return 4;
        case Layout::Indexed8:
            return 8;
        case Layout::Masked16:
            return 16;
        case Layout::Bgr24:
            return 24;
        case Layout::Masked32:
            break;
    }
    return 32;
}

// Shift is the position of the lowest set bit and max the largest value the channel holds: 0x07E0
// gives shift 5 and max 63. A zero mask is left at the defaults, because its 32 trailing zeros
// would make the shift undefined.
ChannelMask ChannelMask::From(std::uint32_t mask) {
    ChannelMask c;
    c.mask = mask;
    if (mask != 0) {
        c.shift = std::countr_zero(mask);
        c.max = mask >> c.shift;
    }
    return c;
}

// A weighted sum of squared channel differences. No square root is taken, since the result is only
// compared with other distances and the order stays the same.
std::uint32_t ColourDistance(TColor a, TColor b) {
    auto sq = [](int d) { return static_cast<std::uint32_t>(d * d); };
    return kWeightRed * sq(GetRValue(a) - GetRValue(b)) +
           kWeightGreen * sq(GetGValue(a) - GetGValue(b)) +
           kWeightBlue * sq(GetBValue(a) - GetBValue(b));
}

// The comparison is strict, so among equally near entries the first wins. An empty table gives 0,
// which is then not a valid index into it.
std::size_t NearestIndex(const std::vector<TColor>& table, TColor color) {
    std::size_t best = 0;
    std::uint32_t bestDistance = UINT32_MAX;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint32_t d = ColourDistance(table[i], color);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) {
                break;
            }
        }
    }
    return best;
}

bool BitmapImage::HasStandardMasks32() const {
    return red.mask == kStandardMasks32.red && green.mask == kStandardMasks32.green &&
           blue.mask == kStandardMasks32.blue;
}

TColor BitmapImage::GetPixel(int x, int y) const {
    const std::uint8_t* row = Row(y);
    std::size_t index = 0;
    switch (layout) {
        case Layout::Indexed1:
            // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1, shifted
            // down by 7 - 2 = 5.
            index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
            break;
        case Layout::Indexed4:
            // The even pixel of each pair is the high half of the byte: x = 4 and x = 5 share byte
            // 2, with 4 in the upper four bits.
            index = (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
            break;
        case Layout::Indexed8:
            index = row[x];
            break;
        case Layout::Masked16: {
            const std::uint32_t v = LoadU16(row + 2 * static_cast<std::size_t>(x));
            return RGB(red.Expand(v), green.Expand(v), blue.Expand(v));
        }
        case Layout::Bgr24: {
            const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
            // The bytes are stored blue, green, red, so they are passed in reverse.
            return RGB(p[2], p[1], p[0]);
        }
        case Layout::Masked32: {
            const std::uint32_t v = LoadU32(row + 4 * static_cast<std::size_t>(x));
            return RGB(red.Expand(v), green.Expand(v), blue.Expand(v));
        }
    }
    // An index past the colour table reads as black.
    return index < indexColours.size() ? indexColours[index] : clBlack;
}

// For pixels smaller than a byte, only the pixel's own bits change and its neighbours are kept. In
// the masked layouts the whole value is rewritten.
void BitmapImage::SetPixel(int x, int y, TColor color) {
    std::uint8_t* row = Row(y);
    const auto ux = static_cast<std::size_t>(x);
    switch (layout) {
        case Layout::Indexed1: {
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
            if (NearestIndex(indexColours, color) & 1u) {
                row[ux >> 3] |= bit;
            } else {
                row[ux >> 3] &= static_cast<std::uint8_t>(~bit);
            }
            break;
        }
        case Layout::Indexed4: {
            const auto index = static_cast<std::uint8_t>(NearestIndex(indexColours, color) & 0x0Fu);
            std::uint8_t& b = row[ux >> 1];
            b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0u) | index)
                        : static_cast<std::uint8_t>((b & 0x0Fu) | (index << 4));
            break;
        }
        case Layout::Indexed8:
            row[ux] = static_cast<std::uint8_t>(NearestIndex(indexColours, color));
            break;
        case Layout::Masked16:
            StoreU16(row + 2 * ux, red.Pack(GetRValue(color)) | green.Pack(GetGValue(color)) |
                                       blue.Pack(GetBValue(color)));
            break;
        case Layout::Bgr24:
            row[3 * ux] = GetBValue(color);
            row[3 * ux + 1] = GetGValue(color);
            row[3 * ux + 2] = GetRValue(color);
            break;
        case Layout::Masked32:
            StoreU32(row + 4 * ux, red.Pack(GetRValue(color)) | green.Pack(GetGValue(color)) |
                                       blue.Pack(GetBValue(color)));
            break;
    }
}

// Right and bottom are exclusive. The rectangle is clipped to the image first, and nothing is
// written when no part of it remains.
void BitmapImage::Fill(const TRect& rect, TColor color) {
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, width);
    const int bottom = std::min(rect.Bottom, height);
    if (left >= right || top >= bottom) {
        return;
    }
    const int pixelBits = LayoutBits(layout);
    if (pixelBits < 8) {
        // Sub-byte pixels: find the index once, then set it pixel by pixel
        // (whole bytes at once when a full row of one-bit pixels is filled).
        const std::size_t index = NearestIndex(indexColours, color) & (pixelBits == 1 ? 1u : 0x0Fu);
        const bool wholeRows = pixelBits == 1 && left == 0 && right == width;
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* row = Row(y);
            if (wholeRows) {
                // The whole stride is set, so the unused bits and padding bytes after the last
                // pixel take the fill value as well.
                std::memset(row, index ? 0xFF : 0x00, stride);
                continue;
            }
            for (int x = left; x < right; ++x) {
                const auto ux = static_cast<std::size_t>(x);
                if (pixelBits == 1) {
                    const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
                    row[ux >> 3] = static_cast<std::uint8_t>(index ? (row[ux >> 3] | bit)
                                                                   : (row[ux >> 3] & ~bit));
                } else {
                    std::uint8_t& b = row[ux >> 1];
                    b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0u) | index)
                                : static_cast<std::uint8_t>((b & 0x0Fu) | (index << 4));
                }
            }
        }
        return;
    }
    // Whole-byte pixels: store the value once, copy it along the first row,
    // then copy that row span to the others.
    const auto size = static_cast<std::size_t>(pixelBits / 8);
    const std::size_t from = size * static_cast<std::size_t>(left);
    const std::size_t span = size * static_cast<std::size_t>(right - left);
    // SetPixel does the packing or the nearest-colour search once; the bytes it leaves are the
    // pattern for all the copies below.
    SetPixel(left, top, color);
    std::uint8_t* first = Row(top);
    // Starts one pixel in, as the first is already stored. With 24-bit pixels, left 2 and right 5,
    // from is 6 and span is 9, so copies go to offsets 9 and 12.
    for (std::size_t offset = from + size; offset < from + span; offset += size) {
        std::memcpy(first + offset, first + from, size);
    }
    for (int y = top + 1; y < bottom; ++y) {
        std::memcpy(Row(y) + from, first + from, span);
    }
}

// The colour decision for indexed layouts is made once per table entry instead of once per pixel.
// The caller must keep count within the row's width and give out room for that many values.
void BitmapImage::ReadRowArgb(int y, std::uint32_t* out, std::size_t count) const {
    const std::uint8_t* row = Row(y);
    const std::size_t w = count;
    if (Indexed()) {
        // A full 256 entries cover any byte an eight-bit row can hold; those past the colour table
        // are black, matching GetPixel.
        std::uint32_t lookup[256];
        for (std::size_t i = 0; i < 256; ++i) {
            lookup[i] = ToArgb(i < indexColours.size() ? indexColours[i] : clBlack);
        }
        if (layout == Layout::Indexed8) {
            for (std::size_t x = 0; x < w; ++x) {
                out[x] = lookup[row[x]];
            }
        } else if (layout == Layout::Indexed4) {
            for (std::size_t x = 0; x < w; ++x) {
                out[x] = lookup[(x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4)];
            }
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                out[x] = lookup[(row[x >> 3] >> (7 - (x & 7))) & 1u];
            }
        }
        return;
    }
    if (layout == Layout::Bgr24) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 3 * x;
            out[x] = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) |
                     (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        }
        return;
    }
    // With the standard masks the low 24 bits are already in the order wanted, so only the top
    // byte has to be replaced. Other masks go through the slower Expand loop below.
    if (layout == Layout::Masked32 && HasStandardMasks32()) {
        for (std::size_t x = 0; x < w; ++x) {
            out[x] = 0xFF000000u | (LoadU32(row + 4 * x) & 0xFFFFFFu);
        }
        return;
    }
    for (std::size_t x = 0; x < w; ++x) {
        const std::uint32_t v =
            layout == Layout::Masked16 ? LoadU16(row + 2 * x) : LoadU32(row + 4 * x);
        out[x] = 0xFF000000u | (static_cast<std::uint32_t>(red.Expand(v)) << 16) |
                 (static_cast<std::uint32_t>(green.Expand(v)) << 8) | blue.Expand(v);
    }
}

// Throws through Raise when the count is above the limit; a count equal to the limit is accepted.
void CheckPixelBytes(std::uint64_t bytes) {
    if (bytes > limits::kMaxPixelBytes) {
        Raise(ReaderFault::TooLarge);
    }
}

namespace {

// Width, height and layout must be set before this call. The sizes are computed in 64 bits so that
// a large width times height cannot wrap round to a small number and pass the check, which comes
// before any memory is reserved.
std::unique_ptr<BitmapImage> Allocated(std::unique_ptr<BitmapImage> image) {
    const std::uint64_t stride = RowBytes(static_cast<std::uint64_t>(image->width),
                                          static_cast<std::uint64_t>(LayoutBits(image->layout)));
    const std::uint64_t bytes = stride * static_cast<std::uint64_t>(image->height);
    CheckPixelBytes(bytes);
    image->stride = static_cast<std::size_t>(stride);
    image->bits.Allocate(static_cast<std::size_t>(bytes));
    return image;
}

}  // namespace

std::unique_ptr<BitmapImage> MakeDeviceImage(int width, int height) {
    auto image = std::make_unique<BitmapImage>();
    image->storage = TBitmapStorage::DeviceDependent;
    image->width = width;
    image->height = height;
    image->bitCount = 32;
    image->layout = Layout::Masked32;
    image->red = ChannelMask::From(kStandardMasks32.red);
    image->green = ChannelMask::From(kStandardMasks32.green);
    image->blue = ChannelMask::From(kStandardMasks32.blue);
    image = Allocated(std::move(image));
    // All bits set is white under the standard masks.
    std::memset(image->bits.Data(), 0xFF, image->bits.Size());
    return image;
}

// Copies the model's format, masks and tables but none of its pixels.
std::unique_ptr<BitmapImage> MakeWhiteLike(const BitmapImage& model, int width, int height) {
    auto image = std::make_unique<BitmapImage>();
    image->storage = TBitmapStorage::DeviceIndependent;
    image->width = width;
    image->height = height;
    image->bitCount = model.bitCount;
    image->compression = model.compression;
    image->layout = model.layout;
    image->red = model.red;
    image->green = model.green;
    image->blue = model.blue;
    image->indexColours = model.indexColours;
    image->palette = model.palette;
    image = Allocated(std::move(image));
    // Fill writes pixels and not necessarily the padding at the end of a row, so the memory is
    // cleared first. White then becomes the nearest table entry when the model's table has no
    // white.
    std::memset(image->bits.Data(), 0, image->bits.Size());
    image->Fill(TRect{0, 0, width, height}, clWhite);
    return image;
}

// Every pixel starts as color0, because all bits are zero. The same two colours serve as lookup
// table and as reported palette.
std::unique_ptr<BitmapImage> MakeOneBitImage(int width, int height, TColor color0, TColor color1) {
    auto image = std::make_unique<BitmapImage>();
    image->storage = TBitmapStorage::DeviceIndependent;
    image->width = width;
    image->height = height;
    image->bitCount = 1;
    image->layout = Layout::Indexed1;
    image->indexColours = {color0, color1};
    image->palette = image->indexColours;
    image = Allocated(std::move(image));
    std::memset(image->bits.Data(), 0, image->bits.Size());
    return image;
}

// The stride is copied with the bytes, so rows line up exactly as in the source. The copy owns its
// own memory, and later writes to one image do not show in the other.
std::unique_ptr<BitmapImage> CopyImage(const BitmapImage& image) {
    auto copy = std::make_unique<BitmapImage>();
    copy->storage = image.storage;
    copy->reportsOneBit = image.reportsOneBit;
    copy->width = image.width;
    copy->height = image.height;
    copy->bitCount = image.bitCount;
    copy->compression = image.compression;
    copy->layout = image.layout;
    copy->red = image.red;
    copy->green = image.green;
    copy->blue = image.blue;
    copy->indexColours = image.indexColours;
    copy->palette = image.palette;
    copy->stride = image.stride;
    copy->bottomUp = image.bottomUp;
    copy->bits.Allocate(image.bits.Size());
    // An image without pixels may have no memory behind it, and memcpy requires valid pointers
    // even for zero bytes.
    if (image.bits.Size() != 0) {
        std::memcpy(copy->bits.Data(), image.bits.Data(), image.bits.Size());
    }
    return copy;
}

// The new image is completed before it replaces the old one, because the loop still reads the old
// rows and a failed allocation must leave them intact. Pointers obtained from Row before this call
// must not be used afterwards. Compression and palette are carried over, while the lookup table is
// not, as the pixels now hold colours themselves.
void PromoteToTrueColour(BitmapImage& image) {
    auto promoted = MakeDeviceImage(image.width, image.height);
    promoted->compression = image.compression;
    promoted->palette = image.palette;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        image.ReadRowArgb(y, row.data(), row.size());
        std::uint8_t* out = promoted->Row(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The 0xRRGGBB value can be stored without packing because MakeDeviceImage uses the
            // standard masks; the opaque top byte is removed.
            StoreU32(out + 4 * x, row[x] & 0xFFFFFFu);
        }
    }
    image = std::move(*promoted);
}

}  // namespace vcl::detail
