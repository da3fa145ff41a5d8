/*
 * Tells the two metafile formats apart, reads their bytes, checks the chain of records and works
 * out a rough size in pixels. ReadMetafile takes the first 100 bytes and either passes them on to
 * the enhanced reader or rewinds the stream for the placeable one. Both readers raise on a bad
 * structure instead of returning it. TMetafile::LoadFromStream sets its fields only once the
 * reader has returned, so a failed load leaves the previous picture in place.
 */
#include "vcl/graphics/metafile/MetafileReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace vcl::detail {

namespace {

constexpr std::uint32_t kEnhancedHeaderBytes = 100;
constexpr std::uint32_t kEnhancedHeaderType = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEnhancedSignatureAt = 40;
constexpr std::size_t kEnhancedTotalAt = 48;
constexpr std::uint32_t kEnhancedEndOfFile = 14;
constexpr std::uint32_t kEnhancedMinRecord = 8;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kWindowsHeaderBytes = 18;
constexpr std::uint16_t kWindowsHeaderWords = 9;
constexpr std::uint32_t kWindowsMinRecordWords = 3;
constexpr std::uint16_t kWindowsEndOfFile = 0;
constexpr std::int64_t kScreenDotsPerInch = 96;

// The difference is taken in 64 bits and clamped: reversed edges give 0, and a span wider than an
// int can hold gives INT32_MAX.
int Extent(std::int64_t from, std::int64_t to) {
    return static_cast<int>(std::clamp<std::int64_t>(to - from, 0, INT32_MAX));
}

// The header's 100 bytes have already left the stream, so only total - 100 more are read. A
// smaller total would wrap that unsigned subtraction, which is why it is refused first.
MetafileContent ReadEnhanced(TStream& stream, std::vector<std::uint8_t> header) {
    const ByteReader h(header);
    const std::uint32_t total = *h.U32(kEnhancedTotalAt);
    if (total < kEnhancedHeaderBytes) {
        Raise(ReaderFault::InvalidMetafile);
    }
    const auto rest = ReadExactly(stream, total - kEnhancedHeaderBytes);
    MetafileContent content;
    content.enhanced = true;
    // The bounds, in device pixels, include both edges.
    content.width = Extent(*h.I32(8), std::int64_t{*h.I32(16)} + 1);
    // Edges 0 and 99 give a height of 100. The 1 is added in 64 bits, so an edge at INT32_MAX does
    // not overflow.
    content.height = Extent(*h.I32(12), std::int64_t{*h.I32(20)} + 1);
    content.data = std::move(header);
    content.data.insert(content.data.end(), rest.begin(), rest.end());
    if (!ValidEnhancedRecords(content.data)) {
        Raise(ReaderFault::InvalidMetafile);
    }
    return content;
}

MetafileContent ReadPlaceable(TStream& stream) {
    const std::int64_t start = stream.Position();
    if (stream.Remaining() < static_cast<std::int64_t>(kPlaceableHeaderBytes)) {
        Raise(ReaderFault::InvalidMetafile);
    }
    const auto header = ReadExactly(stream, kPlaceableHeaderBytes);
    const ByteReader h(header);
    // The checksum is the exclusive or of the ten 16-bit words in front of it, and is stored at
    // offset 20.
    std::uint16_t sum = 0;
    for (std::size_t at = 0; at < 20; at += 2) {
        sum ^= *h.U16(at);
    }
    if (*h.U32(0) != kPlaceableKey || sum != *h.U16(20)) {
        Raise(ReaderFault::InvalidMetafile);
    }
    MetafileContent content;
    // The data kept includes the placeable header, so reading starts over from it. It runs to the
    // end of the stream, taking along whatever follows the metafile there.
    stream.Seek(start, soBeginning);
    content.data = ReadExactly(stream, static_cast<std::uint64_t>(stream.Remaining()));
    if (!ValidWindowsMetafile(std::span(content.data).subspan(kPlaceableHeaderBytes))) {
        Raise(ReaderFault::InvalidMetafile);
    }
    // The bounding box is in units of 1/inch of an inch.
    const std::int64_t inch = *h.U16(14);
    // At 1440 units to the inch, a box 2880 units wide becomes 2880 * 96 / 1440 = 192 pixels. An
    // inch of 0 cannot be divided by, so units then count as pixels.
    auto pixels = [inch](std::int64_t units) {
        return inch == 0 ? units : units * kScreenDotsPerInch / inch;
    };
    content.width = Extent(0, pixels(std::abs(std::int64_t{*h.I16(10)} - *h.I16(6))));
    content.height = Extent(0, pixels(std::abs(std::int64_t{*h.I16(12)} - *h.I16(8))));
    return content;
}

}  // namespace

// Follows the record sizes from the header to the end-of-file record. Bytes after that record are
// not looked at; data that ends before it is refused.
bool ValidEnhancedRecords(std::span<const std::uint8_t> data) {
    const ByteReader r(data);
    if (r.U32(0) != kEnhancedHeaderType) {
        return false;
    }
    std::size_t at = 0;
    while (r.Fits(at, kEnhancedMinRecord)) {
        const std::uint32_t type = *r.U32(at);
        const std::uint32_t size = *r.U32(at + 4);
        // The minimum of 8 bytes also makes each step move forward, so a size of 0 cannot keep the
        // loop in place.
        if (size < kEnhancedMinRecord || size % 4 != 0 || !r.Fits(at, size)) {
            return false;
        }
        if (type == kEnhancedEndOfFile) {
            return true;
        }
        at += size;
    }
    return false;
}

bool ValidWindowsMetafile(std::span<const std::uint8_t> data) {
    const ByteReader r(data);
    const auto type = r.U16(0);
    const auto headerWords = r.U16(2);
    // A missing header size compares unequal to 9, so data too short for it is refused here as
    // well.
    if (!type || (*type != 1 && *type != 2) || headerWords != kWindowsHeaderWords) {
        return false;
    }
    std::size_t at = kWindowsHeaderBytes;
    while (r.Fits(at, 6)) {
        // Sizes count 16-bit words. Doubling in 64 bits keeps a size of 0x80000000 words from
        // wrapping to 0.
        const std::uint64_t bytes = std::uint64_t{*r.U32(at)} * 2;
        const std::uint16_t function = *r.U16(at + 4);
        if (bytes < kWindowsMinRecordWords * 2 || bytes > r.Size() - at) {
            return false;
        }
        if (function == kWindowsEndOfFile) {
            return true;
        }
        at += static_cast<std::size_t>(bytes);
    }
    return false;
}

MetafileContent ReadMetafile(TStream& stream) {
    const std::int64_t start = stream.Position();
    // A stream of exactly 100 bytes is not tried as an enhanced metafile, as it has no room for
    // the end-of-file record after the header.
    if (stream.Remaining() > static_cast<std::int64_t>(kEnhancedHeaderBytes)) {
        auto header = ReadExactly(stream, kEnhancedHeaderBytes);
        const ByteReader h(header);
        if (h.U32(0) == kEnhancedHeaderType && h.U32(kEnhancedSignatureAt) == kEnhancedSignature) {
            return ReadEnhanced(stream, std::move(header));
        }
        stream.Seek(start, soBeginning);
    }
    return ReadPlaceable(stream);
}

}  // namespace vcl::detail

namespace vcl {

int TMetafile::Width() const {
    return width_;
}

int TMetafile::Height() const {
    return height_;
}

void TMetafile::LoadFromStream(TStream& Stream) {
    detail::MetafileContent content = detail::ReadMetafile(Stream);
    enhanced_ = content.enhanced;
    width_ = content.width;
    height_ = content.height;
    records_ = std::move(content.data);
    Changed();
}

}  // namespace vcl
