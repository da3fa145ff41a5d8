/*
 * Compresses the images before anything is written, because the header carries the size of the
 * compressed data. The header, the offsets, the durations if there are any and the data then go
 * one after another into a single vector, so the order of the Put calls is the file's layout.
 */
#include "formats/write/FramesFileWriter.h"

#include <algorithm>

#include "vcl/graphics/ByteWriter.h"

namespace formats {

namespace {

void Put8(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

std::vector<std::uint8_t> WriteFramesFile(const FramesFile& frames) {
    const CompressedImages compressed = CompressImages(frames.images, frames.compression);
    const Layout& layout = frames.layout;
    const bool timed = !frames.durations.empty();
    std::vector<std::uint8_t> out(std::begin(kFramesFileSignature), std::end(kFramesFileSignature));
    Put8(out, kFramesFileVersion);
    Put8(out, frames.compression == Compression::Delta ? 2 : 1);
    Put8(out, static_cast<unsigned>(layout.packing));
    // Stored in quarter turns: 270 degrees becomes 3.
    Put8(out, static_cast<unsigned>(layout.rotate / 90));
    Put8(out, static_cast<unsigned>(layout.flip));
    Put8(out, static_cast<unsigned>(layout.setBit));
    vcl::PutU16(out, static_cast<unsigned>(layout.tileColumns));
    vcl::PutU16(out, static_cast<unsigned>(layout.width));
    vcl::PutU16(out, static_cast<unsigned>(layout.height));
    vcl::PutU32(out, static_cast<std::uint32_t>(frames.images.size()));
    vcl::PutU32(out, static_cast<std::uint32_t>(layout.ByteCount()));
    vcl::PutU32(out, static_cast<std::uint32_t>(compressed.data.size()));
    // 1 says that a table of durations follows the offsets; without durations the data comes
    // straight after them.
    Put8(out, timed ? 1 : 0);
    Put8(out, 0);
    vcl::PutU16(out, 0);
    for (const std::uint32_t offset : compressed.offsets) {
        vcl::PutU32(out, offset);
    }
    for (const int duration : frames.durations) {
        // A negative duration becomes 0; the cast alone would turn -1 into 4,294,967,295.
        vcl::PutU32(out, static_cast<std::uint32_t>(std::max(duration, 0)));
    }
    out.insert(out.end(), compressed.data.begin(), compressed.data.end());
    return out;
}

}  // namespace formats
