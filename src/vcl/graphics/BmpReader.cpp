/*
 * Loading a bitmap runs in two stages over one stream: ReadInfo turns the headers and colour table
 * into a BmpInfo, then ReadPixels builds a BitmapImage from that record and the bytes that follow.
 * The order matters, because ReadInfo leaves the stream at the first pixel byte and settles the
 * sizes that ReadPixels allocates. Bitmaps with and without a file header share this path and
 * differ only in the Start value. Run-length data is decoded to a byte a pixel, while other pixels
 * are copied in as stored.
 */
#include "vcl/graphics/BmpReader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/graphics/RleDecoder.h"

namespace vcl::detail {

namespace {

constexpr std::int64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // the OS/2 form
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kMaskBytes = 12;
// Longer headers carry the red, green and blue masks at bytes 40..51.
constexpr std::uint32_t kHeaderWithMasksBytes = kInfoHeaderBytes + kMaskBytes;

// Raw header values, still unchecked: height keeps its sign, and a zero imageSize or coloursUsed
// means the size has to be derived.
struct BmpHeader {
    std::uint32_t pixelOffset = 0;  // from the file header, counted from its start
    std::uint32_t headerSize = 0;
    bool os2 = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    bool hasMasks = false;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

// Where the bitmap starts: with a file header ("BM"), or, as icons keep
// their images, right at the bitmap's own header.
enum class Start { FileHeader, InfoHeader };

// start must be the stream position on entry, since the seek below counts from it. On return the
// stream stands just past the whole header.
BmpHeader ReadHeader(TStream& stream, std::int64_t start, Start from) {
    BmpHeader h;
    std::int64_t fileHeaderBytes = 0;
    if (from == Start::FileHeader) {
        const auto file = ReadExactly(stream, kFileHeaderBytes);
        if (file[0] != 'B' || file[1] != 'M') {
            Raise(ReaderFault::InvalidBitmap);
        }
        // The dereference holds because 14 bytes were asked for and the field ends at 10 + 4 = 14.
        // The fixed offsets below rest on the same reasoning.
        h.pixelOffset = *ByteReader(file).U32(10);
        fileHeaderBytes = kFileHeaderBytes;
    }

    const auto sizeField = ReadExactly(stream, 4);
    h.headerSize = *ByteReader(sizeField).U32(0);
    if (h.headerSize == kCoreHeaderBytes) {
        // The size field is already consumed, so 8 bytes remain. Width and height are unsigned
        // here, so this form cannot be top-down, and compression keeps its default of 0,
        // uncompressed.
        const auto core = ReadExactly(stream, kCoreHeaderBytes - 4);
        const ByteReader r(core);
        h.os2 = true;
        h.width = *r.U16(0);
        h.height = *r.U16(2);
        h.planes = *r.U16(4);
        h.bitCount = *r.U16(6);
        return h;
    }
    if (h.headerSize < kInfoHeaderBytes) {
        Raise(ReaderFault::InvalidBitmap);
    }
    // Only the first 52 bytes are used; the rest of a longer header is skipped.
    const std::uint32_t wanted = std::min(h.headerSize, kHeaderWithMasksBytes);
    // Tests the full stated length, not just the part that is read, because the seek below skips
    // the rest without reading it. headerSize is at least 40 here, so the subtraction cannot wrap.
    if (h.headerSize - 4 > static_cast<std::uint64_t>(stream.Remaining())) {
        Raise(ReaderFault::Short);
    }
    const auto info = ReadExactly(stream, wanted - 4);
    stream.Seek(start + fileHeaderBytes + h.headerSize, soBeginning);
    const ByteReader r(info);  // offsets below are header offsets less 4
    h.width = *r.I32(0);
    h.height = *r.I32(4);
    h.planes = *r.U16(8);
    h.bitCount = *r.U16(10);
    h.compression = *r.U32(12);
    h.imageSize = *r.U32(16);
    h.coloursUsed = *r.U32(28);
    // A header of 41 to 51 bytes with bit fields gets no masks here or in ReadInfo, so
    // CheckMakeable refuses it.
    if (h.headerSize >= kHeaderWithMasksBytes && h.compression == kCompressionBitFields) {
        h.hasMasks = true;
        h.masks = {*r.U32(36), *r.U32(40), *r.U32(44)};
    }
    return h;
}

std::vector<TColor> ReadColourTable(TStream& stream, const BmpHeader& h) {
    // A stated count is taken as it is, at any depth. Zero means a full table for 1, 4 and 8 bits
    // (2, 16 or 256 entries) and no table for other depths.
    std::uint64_t count = h.coloursUsed;
    if (count == 0) {
        count = h.bitCount == 1 ? 2 : h.bitCount == 4 ? 16 : h.bitCount == 8 ? 256 : 0;
    }
    const std::uint64_t entryBytes = h.os2 ? 3 : 4;
    const auto bytes = ReadExactly(stream, count * entryBytes);
    std::vector<TColor> table(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint8_t* e = bytes.data() + i * entryBytes;
        // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
        table[i] = RGB(e[2], e[1], e[0]);
    }
    return table;
}

bool Rle(const BmpHeader& h) {
    return (h.compression == kCompressionRle8 && h.bitCount == 8) ||
           (h.compression == kCompressionRle4 && h.bitCount == 4);
}

// What our layer can make a bitmap from; anything else is refused as the
// system would refuse it.
void CheckMakeable(const BmpHeader& h) {
    // Refusing width 0 keeps that value free to mark an empty stream in BmpInfo. INT32_MIN is
    // refused because its negation, 2147483648, does not fit the int height; other negative
    // heights pass as top-down.
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) {
        Raise(ReaderFault::InvalidBitmap);
    }
    const bool knownCount = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 ||
                            h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
    bool fits = false;
    switch (h.compression) {
        case kCompressionRgb:
            fits = knownCount;
            break;
        case kCompressionRle8:
        case kCompressionRle4:
            // Compressed rows cannot run from the top.
            fits = Rle(h) && h.height > 0;
            break;
        case kCompressionBitFields:
            fits = (h.bitCount == 16 || h.bitCount == 32) && h.hasMasks;
            break;
        default:
            break;
    }
    if (!fits) {
        Raise(ReaderFault::InvalidBitmap);
    }
}

// The default stands for 32 bits, the one depth left after CheckMakeable.
Layout LayoutFor(int bitCount) {
    switch (bitCount) {
        case 1:
            return Layout::Indexed1;
        case 4:
            return Layout::Indexed4;
        case 8:
            return Layout::Indexed8;
        case 16:
            return Layout::Masked16;
        case 24:
            return Layout::Bgr24;
        default:
            return Layout::Masked32;
    }
}

void SetMasks(BitmapImage& image, const BmpInfo& h) {
    std::array<std::uint32_t, 3> masks = h.masks;
    if (!h.hasMasks) {
        // Without masks, 16-bit pixels have five bits a channel: red 0x7C00 has shift 10 and max
        // 31, so a full 31 expands to 255. Other depths get eight bits a channel.
        masks = h.bitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                 : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
    }
    image.red = ChannelMask::From(masks[0]);
    image.green = ChannelMask::From(masks[1]);
    image.blue = ChannelMask::From(masks[2]);
}

// Reads up to available bytes of pixel data into out, a slice at a time so
// that a stop request is seen soon.
void ReadPixelData(TStream& stream, std::uint64_t available, std::uint8_t* out, std::size_t size,
                   const std::stop_token& stop) {
    // The buffer size caps the copy, so surplus stated bytes are left unread: a 10 x 10 24-bit
    // image has 32-byte rows and takes 320 bytes even if 400 are stated.
    std::size_t left = static_cast<std::size_t>(std::min<std::uint64_t>(available, size));
    while (left > 0) {
        ThrowIfStopped(stop);
        const std::size_t slice = std::min(left, kStopSliceBytes);
        // A short read ends the copy without an error; the pixels not reached keep the zeros of
        // the cleared buffer.
        if (stream.Read(out, static_cast<std::int64_t>(slice)) < static_cast<std::int64_t>(slice)) {
            return;
        }
        out += slice;
        left -= slice;
    }
}

}  // namespace

}  // namespace vcl::detail

namespace vcl {

using namespace detail;

namespace {

BmpInfo ReadInfo(TStream& stream, Start from) {
    // Offsets are measured from here, so a bitmap may begin anywhere in a larger stream.
    const std::int64_t start = stream.Position();
    const std::int64_t total = stream.Remaining();
    BmpInfo info;
    if (total == 0) {
        return info;
    }

    BmpHeader h = ReadHeader(stream, start, from);
    if (h.planes != 1) {
        Raise(ReaderFault::InvalidBitmap);
    }
    // With a 40-byte header the masks sit between header and colour table. They must be consumed
    // first, or the table would be read 12 bytes early.
    if (h.headerSize == kInfoHeaderBytes && (h.bitCount == 16 || h.bitCount == 32) &&
        h.compression == kCompressionBitFields) {
        const auto masks = ReadExactly(stream, kMaskBytes);
        const ByteReader r(masks);
        h.hasMasks = true;
        h.masks = {*r.U32(0), *r.U32(4), *r.U32(8)};
    }
    info.colourTable = ReadColourTable(stream, h);
    const std::int64_t tableEnd = stream.Position() - start;

    // Must precede the arithmetic below, which relies on a positive width and a height that can be
    // negated. It follows the table read, so a truncated table is reported before an unsupported
    // format.
    CheckMakeable(h);
    const auto width = static_cast<std::uint64_t>(h.width);
    const std::uint64_t height =
        h.height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(h.height))
                     : static_cast<std::uint64_t>(h.height);
    // Decoded run-length rows have no padding and hold a byte a pixel even for 4-bit data: width 5
    // gives 5, where packed 4-bit rows would give 4. A 24-bit row of width 3 gives 12.
    const std::uint64_t stride = Rle(h) ? width : RowBytes(width, h.bitCount);
    CheckPixelBytes(stride * height);

    // The pixels start where the file header says when that lies past the
    // colour table and inside the file; otherwise right after the table.
    info.pixelDataOffset = tableEnd;
    // Without a file header pixelOffset is 0, which is below tableEnd, so the pixels follow the
    // table.
    if (h.pixelOffset >= tableEnd && h.pixelOffset < total) {
        info.pixelDataOffset = h.pixelOffset;
        stream.Seek(start + h.pixelOffset, soBeginning);
    }
    const std::uint64_t stated =
        h.imageSize != 0 ? h.imageSize : RowBytes(width, h.bitCount) * height;
    // Taken after the seek, so that Remaining counts from the first pixel byte.
    info.pixelDataBytes = std::min(stated, static_cast<std::uint64_t>(stream.Remaining()));

    info.width = h.width;
    info.height = static_cast<int>(height);
    info.topDown = h.height < 0;
    info.os2 = h.os2;
    info.headerSize = h.headerSize;
    info.bitCount = h.bitCount;
    info.compression = h.compression;
    info.hasMasks = h.hasMasks;
    info.masks = h.masks;
    info.rowBytes = stride;
    info.pixelBytes = stride * height;
    return info;
}

// The pixels that follow the headers info was read from.
std::unique_ptr<BitmapImage> ReadPixels(TStream& stream, const BmpInfo& info,
                                        const std::stop_token& stop) {
    auto image = std::make_unique<BitmapImage>();
    // Width 0 comes only from an empty stream; the image keeps its Empty storage and no pixel
    // memory.
    if (info.width == 0) {
        return image;
    }
    image->width = info.width;
    image->height = info.height;
    image->bitCount = info.bitCount;
    image->compression = info.compression;
    image->stride = static_cast<std::size_t>(info.rowBytes);
    image->bottomUp = !info.topDown;
    image->palette = info.colourTable;
    // What the file lacks stays 0.
    image->bits.AllocateCleared(static_cast<std::size_t>(info.pixelBytes));
    if (info.compression == kCompressionRle8 || info.compression == kCompressionRle4) {
        // The decoder works on the whole compressed block, so it is read in one piece.
        // pixelDataBytes was already limited to what the stream held.
        const auto data = ReadExactly(stream, info.pixelDataBytes, stop);
        DecodeRle(data, info.compression == kCompressionRle8 ? RleKind::Rle8 : RleKind::Rle4,
                  image->width, image->height, image->bits.Data(), image->stride, stop);
        image->storage = TBitmapStorage::DeviceDependent;
        // Holds for 4-bit run-length data too: bitCount still says 4 while the pixels take a byte
        // each, so row access must go by layout.
        image->layout = Layout::Indexed8;
        image->indexColours = info.colourTable;
        return image;
    }

    // Uncompressed pixels go straight into the image.
    ReadPixelData(stream, info.pixelDataBytes, image->bits.Data(), image->bits.Size(), stop);
    image->storage = TBitmapStorage::DeviceIndependent;
    image->layout = LayoutFor(info.bitCount);
    SetMasks(*image, info);
    if (image->Indexed()) {
        image->indexColours = info.colourTable;
    }
    return image;
}

}  // namespace

BmpInfo ReadBmpInfo(TStream& stream) {
    return ReadInfo(stream, Start::FileHeader);
}

}  // namespace vcl

namespace vcl::detail {

// ReadInfo is an argument, so it finishes before ReadPixels touches the stream. The stop token
// reaches only the pixel stage.
std::unique_ptr<BitmapImage> ReadBmp(TStream& stream, const std::stop_token& stop) {
    return ReadPixels(stream, ReadInfo(stream, Start::FileHeader), stop);
}

std::unique_ptr<BitmapImage> ReadDib(TStream& stream, const std::stop_token& stop) {
    return ReadPixels(stream, ReadInfo(stream, Start::InfoHeader), stop);
}

}  // namespace vcl::detail
