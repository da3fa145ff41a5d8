/*
 * Turns a bitmap stream into a BitmapImage in two phases that share the stream's position.
 * ReadInfo consumes the headers, any masks and the colour table, checks them, and leaves the
 * stream at the pixel data. ReadPixels then allocates the memory and reads on from there, so
 * nothing may move the stream in between. ReadBmp and ReadDib run both phases and differ only in
 * whether a file header comes first, while ReadBmpInfo stops after the first.
 */
#include "vcl/graphics/BmpReader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BmpLayout.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/graphics/RleDecoder.h"

namespace vcl::detail {

namespace {

// The headers as the file states them: the bitmap's own header, and the
// file header's pixel offset (0 without a file header).
struct Stored {
    bmp::InfoHeader header;
    std::uint32_t pixelOffset = 0;
};

// Where the bitmap starts: with a file header ("BM"), or, as icons keep
// their images, right at the bitmap's own header.
enum class Start { FileHeader, InfoHeader };

// Reads the headers, and into info what it keeps of them.
Stored ReadHeader(TStream& stream, std::int64_t start, Start from, BmpInfo& info) {
    Stored stored;
    std::int64_t fileHeaderBytes = 0;
    if (from == Start::FileHeader) {
        const auto file = ReadExactly(stream, bmp::kFileHeaderBytes);
        const auto header = bmp::ParseFileHeader(ByteReader(file));
        if (!header) {
            Raise(ReaderFault::InvalidBitmap);
        }
        stored.pixelOffset = header->pixelOffset;
        fileHeaderBytes = bmp::kFileHeaderBytes;
    }

    // The size field is read alone because it decides how many more bytes belong to the header.
    auto bytes = ReadExactly(stream, 4);
    const std::uint32_t headerSize = *ByteReader(bytes).U32(0);
    if (headerSize != bmp::kCoreHeaderBytes && headerSize < bmp::kInfoHeaderBytes) {
        Raise(ReaderFault::InvalidBitmap);
    }
    // Only the first 52 bytes are used; the rest of a longer header is skipped.
    const std::uint32_t wanted = std::min(headerSize, bmp::kHeaderWithMasksBytes);
    // The size is at least 12 here, so the subtraction cannot wrap. The whole stated header must
    // be present even though at most 52 bytes are kept: a 124-byte header needs 120 more, of which
    // 48 are read and 72 skipped by the seek below.
    if (headerSize - 4 > static_cast<std::uint64_t>(stream.Remaining())) {
        Raise(ReaderFault::Short);
    }
    const auto rest = ReadExactly(stream, wanted - 4);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    stream.Seek(start + fileHeaderBytes + headerSize, soBeginning);
    const ByteReader r(bytes);
    // The dereference relies on the size check above: the size is 12 or at least 40, and bytes
    // holds that many, up to 52.
    stored.header = *bmp::ParseInfoHeader(r);
    const bmp::InfoHeader& h = stored.header;
    info.headerSize = h.headerBytes;
    info.os2 = h.headerBytes == bmp::kCoreHeaderBytes;
    info.width = h.width;
    info.bitCount = h.bitCount;
    info.compression = h.compression;
    // Only headers of 52 bytes or more hold the masks themselves. For a 40-byte header ReadInfo
    // reads them from the bytes that follow.
    if (h.headerBytes >= bmp::kHeaderWithMasksBytes && h.compression == kCompressionBitFields) {
        info.hasMasks = true;
        info.masks = *bmp::ParseMasks(r, bmp::kInfoHeaderBytes);
    }
    return stored;
}

// Reads the table at the stream's position, which must be just past the header and any separate
// masks. A stated count wins over the bit count, so a 24-bit file can have a table too. Entries
// are stored blue, green, red, and the fourth byte of the longer form is ignored: a 1-bit file
// with no stated count takes 2 entries of 4 bytes, 8 in all.
std::vector<TColor> ReadColourTable(TStream& stream, const bmp::InfoHeader& h) {
    std::uint64_t count = h.coloursUsed;
    if (count == 0) {
        count = h.bitCount == 1 ? 2 : h.bitCount == 4 ? 16 : h.bitCount == 8 ? 256 : 0;
    }
    const std::uint64_t entryBytes = h.headerBytes == bmp::kCoreHeaderBytes ? 3 : 4;
    const auto bytes = ReadExactly(stream, count * entryBytes);
    std::vector<TColor> table(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint8_t* e = bytes.data() + i * entryBytes;
        table[i] = RGB(e[2], e[1], e[0]);
    }
    return table;
}

// The compression and the bit count must agree, so 4-bit run-length data marked as 8-bit does not
// count as run-length.
bool Rle(const bmp::InfoHeader& h) {
    return (h.compression == kCompressionRle8 && h.bitCount == 8) ||
           (h.compression == kCompressionRle4 && h.bitCount == 4);
}

// What our layer can make a bitmap from; anything else is refused as the
// system would refuse it.
void CheckMakeable(const bmp::InfoHeader& h, bool hasMasks) {
    // INT32_MIN is refused because its positive counterpart does not fit the int that holds the
    // height.
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) {
        Raise(ReaderFault::InvalidBitmap);
    }
    const bool knownCount = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 ||
                            h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
    // Stays false for a compression the switch does not list, so those files are refused.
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
            fits = (h.bitCount == 16 || h.bitCount == 32) && hasMasks;
            break;
        default:
            break;
    }
    if (!fits) {
        Raise(ReaderFault::InvalidBitmap);
    }
}

// The default stands for 32 bits, as CheckMakeable has already refused other counts. Run-length
// images do not come through here.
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
        // Without masks in the file, 16-bit pixels split into 5 bits a channel (0x7C00 >> 10 = 31
        // is the highest red) and the other bit counts get 8 bits a channel.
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
    // Capping by size keeps a file that states too much pixel data from writing past the buffer.
    std::size_t left = static_cast<std::size_t>(std::min<std::uint64_t>(available, size));
    while (left > 0) {
        ThrowIfStopped(stop);
        const std::size_t slice = std::min(left, kStopSliceBytes);
        // A short read ends the loop without an error, and the bytes not delivered keep the zeros
        // the buffer was allocated with.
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
    // Offsets are counted from here, not from the stream's beginning, so a bitmap can sit in the
    // middle of a larger stream.
    const std::int64_t start = stream.Position();
    const std::int64_t total = stream.Remaining();
    BmpInfo info;
    // The default info has width 0, which ReadPixels takes as the sign of an empty image.
    // CheckMakeable refuses a stated width of 0, so the two cannot be confused.
    if (total == 0) {
        return info;
    }

    const Stored stored = ReadHeader(stream, start, from, info);
    const bmp::InfoHeader& h = stored.header;
    if (h.planes != 1) {
        Raise(ReaderFault::InvalidBitmap);
    }
    // These masks lie between the 40-byte header and the colour table, so they must be consumed
    // before the table is read.
    if (info.headerSize == bmp::kInfoHeaderBytes && (info.bitCount == 16 || info.bitCount == 32) &&
        info.compression == kCompressionBitFields) {
        const auto masks = ReadExactly(stream, bmp::kMaskBytes);
        info.hasMasks = true;
        info.masks = *bmp::ParseMasks(ByteReader(masks), 0);
    }
    info.colourTable = ReadColourTable(stream, h);
    const std::int64_t tableEnd = stream.Position() - start;

    // Must precede the size arithmetic: it ensures a positive width and a nonzero height, so the
    // casts below keep their values.
    CheckMakeable(h, info.hasMasks);
    const auto width = static_cast<std::uint64_t>(info.width);
    const std::uint64_t height =
        h.height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(h.height))
                     : static_cast<std::uint64_t>(h.height);
    // Run-length data is decoded to one byte a pixel without padding, so a 4-bit row of 10 pixels
    // takes 10 bytes. Uncompressed, the same row is 40 bits, rounded up to 8 bytes.
    const std::uint64_t stride = Rle(h) ? width : RowBytes(width, info.bitCount);
    // Both sides are below 2^31 and a row takes at most 4 bytes a pixel, so the product fits in 64
    // bits. The check comes before any pixel memory is allocated.
    CheckPixelBytes(stride * height);

    // The pixels start where the file header says when that lies past the
    // colour table and inside the file; otherwise right after the table.
    info.pixelDataOffset = tableEnd;
    // With a file header, a 40-byte header and 256 colours the table ends at 14 + 40 + 1024 =
    // 1078, so a stated offset of 54 is ignored. Without a file header the offset is 0 and the
    // stream stays at the table's end.
    if (stored.pixelOffset >= tableEnd && stored.pixelOffset < total) {
        info.pixelDataOffset = stored.pixelOffset;
        stream.Seek(start + stored.pixelOffset, soBeginning);
    }
    const std::uint64_t stated =
        h.imageBytes != 0 ? h.imageBytes : RowBytes(width, info.bitCount) * height;
    // Remaining is taken after the seek, so it counts from the first pixel byte.
    info.pixelDataBytes = std::min(stated, static_cast<std::uint64_t>(stream.Remaining()));

    // From here on the height is positive, and topDown alone keeps the direction: -100 becomes 100
    // rows from the top.
    info.height = static_cast<int>(height);
    info.topDown = h.height < 0;
    info.rowBytes = stride;
    info.pixelBytes = stride * height;
    return info;
}

// The pixels that follow the headers info was read from.
std::unique_ptr<BitmapImage> ReadPixels(TStream& stream, const BmpInfo& info,
                                        const std::stop_token& stop) {
    auto image = std::make_unique<BitmapImage>();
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
        const auto data = ReadExactly(stream, info.pixelDataBytes, stop);
        DecodeRle(data, info.compression == kCompressionRle8 ? RleKind::Rle8 : RleKind::Rle4,
                  image->width, image->height, image->bits.Data(), image->stride, stop);
        image->storage = TBitmapStorage::DeviceDependent;
        // Both run-length kinds end up with one index a byte, while bitCount still says 4 for a
        // 4-bit file.
        image->layout = Layout::Indexed8;
        image->indexColours = info.colourTable;
        return image;
    }

    // Uncompressed pixels go straight into the image.
    ReadPixelData(stream, info.pixelDataBytes, image->bits.Data(), image->bits.Size(), stop);
    image->storage = TBitmapStorage::DeviceIndependent;
    image->layout = LayoutFor(info.bitCount);
    SetMasks(*image, info);
    // Only indexed layouts look pixels up in the table. For the others it is kept in palette
    // alone.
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

std::unique_ptr<BitmapImage> ReadBmp(TStream& stream, const std::stop_token& stop) {
    // ReadInfo is an argument, so it has finished and placed the stream before ReadPixels starts.
    return ReadPixels(stream, ReadInfo(stream, Start::FileHeader), stop);
}

std::unique_ptr<BitmapImage> ReadDib(TStream& stream, const std::stop_token& stop) {
    return ReadPixels(stream, ReadInfo(stream, Start::InfoHeader), stop);
}

}  // namespace vcl::detail
