/*
 * Turns the raw bytes of an icon into a bitmap for a preview, and gives TIcon its loading and its
 * size. Loading checks only the length and the type word, so directory entries are checked when
 * they are read. DecodeIconImage picks one entry through BitmapEntry, lets the bitmap reader
 * decode its colour rows, then takes transparency straight from the entry's own bytes. Width and
 * Height look at the first directory entry alone, so they can differ from the size of the entry
 * drawn.
 */
#include "vcl/graphics/IconReader.h"

#include <cstring>
#include <optional>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/BmpLayout.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/Pixels.h"
#include "vcl/graphics/ReaderFaults.h"

namespace vcl {

namespace {

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr std::int32_t kMaxPreviewSide = 1024;

// One directory entry whose image is a bitmap that lies inside the file.
struct Entry {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // of the colour image, half the stored height
    std::uint16_t bitCount = 0;
};

std::optional<Entry> BitmapEntry(const ByteReader& file, std::size_t index) {
    const std::size_t at = kDirectoryBytes + index * kEntryBytes;
    const auto size = file.U32(at + 8);
    const auto offset = file.U32(at + 12);
    // The image must lie inside the file; DecodeIconImage later cuts its span from this offset and
    // size without checking again.
    if (!size || !offset || !file.Fits(*offset, *size)) {
        return std::nullopt;
    }
    const auto headerSize = file.U32(*offset);
    const auto width = file.I32(*offset + 4);
    const auto height = file.I32(*offset + 8);
    const auto bitCount = file.U16(*offset + 14);
    // A header of at least 40 bytes that fits the entry also keeps ColourImage's store at byte 8
    // inside its copy.
    if (!headerSize || *headerSize < 40 || *headerSize > *size || !width || !height || !bitCount) {
        return std::nullopt;  // a PNG entry or damaged data
    }
    Entry e;
    e.offset = *offset;
    e.size = *size;
    e.width = *width;
    // A stored height of 64 means 32 colour rows and 32 mask rows. A stored 1 or a negative height
    // ends at zero or below and is refused next.
    e.height = *height / 2;
    e.bitCount = *bitCount;
    if (e.width <= 0 || e.height <= 0 || e.width > kMaxPreviewSide || e.height > kMaxPreviewSide) {
        return std::nullopt;
    }
    return e;
}

// The colour image of an entry: its bitmap with the height halved (the
// stored height counts the mask's rows too).
std::unique_ptr<TBitmap> ColourImage(std::span<const std::uint8_t> entry, const Entry& e) {
    // The height is changed in a copy, so the icon keeps its bytes as loaded.
    std::vector<std::uint8_t> bitmap(entry.begin(), entry.end());
    detail::StoreU32(bitmap.data() + 8, static_cast<std::uint32_t>(e.height));
    TMemoryStream stream(std::move(bitmap));
    return std::make_unique<TBitmap>(detail::ReadDib(stream));
}

}  // namespace

std::unique_ptr<TBitmap> DecodeIconImage(const TIcon& icon, TColor background) {
    const ByteReader file(icon.Data());
    const auto count = file.U16(4);
    if (!count) {
        return nullptr;
    }
    std::optional<Entry> best;
    // The count comes from the file and may promise more entries than there are; those yield
    // nullopt and are passed over.
    for (std::size_t i = 0; i < *count; ++i) {
        const auto e = BitmapEntry(file, i);
        // The larger area wins, and depth decides only between equal widths and heights. After
        // 32x32 at 4 bits, 32x32 at 32 bits replaces it, then 48x48 at 8 bits replaces that. On a
        // full tie the earlier entry stays.
        if (e && (!best ||
                  std::int64_t{e->width} * e->height > std::int64_t{best->width} * best->height ||
                  (e->width == best->width && e->height == best->height &&
                   e->bitCount > best->bitCount))) {
            best = e;
        }
    }
    if (!best) {
        return nullptr;
    }
    const auto entry = std::span<const std::uint8_t>(icon.Data()).subspan(best->offset, best->size);
    try {
        const auto colour = ColourImage(entry, *best);
        if (colour->Empty() || colour->Width() != best->width) {
            return nullptr;
        }
        // Where the colour rows end the mask rows begin.
        const ByteReader data(entry);
        const bmp::InfoHeader header = *bmp::ParseInfoHeader(data);
        const auto w = static_cast<std::uint64_t>(best->width);
        const auto h = static_cast<std::uint64_t>(best->height);
        // With a 40-byte header and 16 table colours the colour rows start at 104. At 32x32 and 4
        // bits they take 16 * 32 = 512 bytes, so the mask starts at 616 with 4 bytes a row.
        const std::uint64_t colourStart = header.headerBytes + bmp::TableColours(header) * 4;
        const std::uint64_t colourRow = detail::RowBytes(w, best->bitCount);
        const std::uint64_t maskStart = colourStart + colourRow * h;
        const std::uint64_t maskRow = detail::RowBytes(w, 1);

        // 32-bit entries carry alpha; when any is set it decides, not the mask.
        bool useAlpha = false;
        // Alpha is the fourth byte of each pixel, hence the start at 3. If all are zero the mask
        // is used, or the whole picture would vanish. The Fits check also covers the unchecked
        // alpha reads in the pixel loop.
        if (best->bitCount == 32 && data.Fits(colourStart, colourRow * h)) {
            for (std::uint64_t i = 3; i < colourRow * h && !useAlpha; i += 4) {
                useAlpha = entry[colourStart + i] != 0;
            }
        }

        auto result = std::make_unique<TBitmap>();
        result->SetSize(best->width, best->height);
        for (int y = 0; y < best->height; ++y) {
            const std::uint64_t stored =
                h - 1 - static_cast<std::uint64_t>(y);  // rows from the bottom
            for (int x = 0; x < best->width; ++x) {
                const auto ux = static_cast<std::uint64_t>(x);
                TColor c = colour->GetPixel(x, y);
                if (useAlpha) {
                    const std::uint32_t a = entry[colourStart + stored * colourRow + ux * 4 + 3];
                    auto mix = [a](std::uint32_t fg, std::uint32_t bg) {
                        // Adding 127 rounds to nearest: 200 over 100 at alpha 129 gives 38527 /
                        // 255 = 151, where plain division gives 150.
                        return static_cast<std::uint8_t>((fg * a + bg * (255 - a) + 127) / 255);
                    };
                    c = RGB(mix(GetRValue(c), GetRValue(background)),
                            mix(GetGValue(c), GetGValue(background)),
                            mix(GetBValue(c), GetBValue(background)));
                } else {
                    // The leftmost pixel is the high bit: x = 10 is bit 5 of byte 1. A mask byte
                    // beyond the entry's end leaves the pixel opaque.
                    const auto maskByte = data.U8(maskStart + stored * maskRow + (ux >> 3));
                    if (maskByte && ((*maskByte >> (7 - (x & 7))) & 1u)) {
                        c = background;
                    }
                }
                result->SetPixel(x, y, c);
            }
        }
        return result;
    } catch (const Exception&) {
        // A fault raised while decoding ends like an icon with no drawable entry, so the caller
        // handles one case.
        return nullptr;
    }
}

int TIcon::Width() const {
    const ByteReader file(data_);
    const auto count = file.U16(4);
    const auto width = file.U8(kDirectoryBytes);
    if (!count || *count == 0 || !width || !file.Fits(kDirectoryBytes, kEntryBytes)) {
        return 0;
    }
    // One byte cannot hold 256, so the directory writes it as 0.
    return *width == 0 ? 256 : *width;
}

int TIcon::Height() const {
    const ByteReader file(data_);
    const auto count = file.U16(4);
    const auto height = file.U8(kDirectoryBytes + 1);
    if (!count || *count == 0 || !height || !file.Fits(kDirectoryBytes, kEntryBytes)) {
        return 0;
    }
    return *height == 0 ? 256 : *height;
}

void TIcon::LoadFromStream(TStream& Stream) {
    // Takes all that is left of the stream, so an icon beyond kMaxFileBytes raises TooLarge.
    std::vector<std::uint8_t> data =
        detail::ReadExactly(Stream, static_cast<std::uint64_t>(Stream.Remaining()));
    const ByteReader file(data);
    // Must come before the type word is read, because that result is dereferenced unchecked.
    if (data.size() < kDirectoryBytes) {
        Raise(ReaderFault::Short);
    }
    if (*file.U16(2) > kTypeIcon) {
        Raise(ReaderFault::InvalidIcon);
    }
    // Stored only once the checks have passed, so a load that raises leaves the previous icon in
    // place.
    data_ = std::move(data);
    Changed();
}

}  // namespace vcl
