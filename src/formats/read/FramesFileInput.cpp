/*
 * Reads vux's compressed frames files back into pictures. ReadFramesFile checks the signature, the
 * version, the header's ranges and the exact length in that order, and only then reads the tables
 * and decompresses the images. ReadFramesPictures unpacks those images by the header's layout, and
 * DescribeFramesFile tells about them in text. IsFramesInput decides from the signature alone
 * whether raw input belongs here.
 */
#include "formats/read/FramesFileInput.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include "formats/read/Converter.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// As many frames as any decoder gives (PictureImport.h's ImportLimits).
constexpr std::uint64_t kMaxImages = std::uint64_t{1} << 16;

// Never returns, so code after a check that calls it may rely on what was checked.
[[noreturn]] void Refuse(const std::string& what) {
    throw vcl::EReadError("frames file " + what);
}

}  // namespace

FramesFile ReadFramesFile(const std::vector<std::uint8_t>& bytes) {
    if (!IsFramesFile(bytes)) {
        Refuse("has no signature");
    }
    const vcl::ByteReader fields(bytes);
    // The version is read before the header's length is checked, so a short file of another
    // version is refused for its version.
    const std::optional<std::uint8_t> version = fields.U8(8);
    if (!version) {
        Refuse("ends early");
    }
    if (*version != kFramesFileVersion) {
        Refuse("is of a version vux does not read");
    }
    if (bytes.size() < kFramesFileHeaderBytes) {
        Refuse("ends early");
    }
    // The header's fields, at the offsets of FramesFile.h's table.
    const std::uint32_t compression = *fields.U8(9);
    const std::uint32_t packing = *fields.U8(10);
    const std::uint32_t quarters = *fields.U8(11);
    const std::uint32_t flip = *fields.U8(12);
    const std::uint32_t setBit = *fields.U8(13);
    const std::uint32_t tiles = *fields.U16(14);
    const std::uint32_t width = *fields.U16(16);
    const std::uint32_t height = *fields.U16(18);
    const std::uint32_t count = *fields.U32(20);
    const std::uint32_t imageBytes = *fields.U32(24);
    const std::uint32_t dataBytes = *fields.U32(28);
    const std::uint32_t timed = *fields.U8(32);
    const auto side = [](std::uint32_t value) {
        return value >= 1 && value <= static_cast<std::uint32_t>(kMaxSide);
    };
    // The ranges are checked before the casts below, so no number outside them becomes a Packing,
    // Flip or SetBit.
    if ((compression != 1 && compression != 2) || packing > 3 || quarters > 3 || flip > 2 ||
        setBit > 1 || !side(tiles) || !side(width) || !side(height) || timed > 1 || count == 0) {
        Refuse("has a header vux does not read");
    }
    FramesFile frames;
    Layout& layout = frames.layout;
    frames.compression = compression == 1 ? Compression::Rle : Compression::Delta;
    layout.packing = static_cast<Packing>(packing);
    // Stored in quarter turns: 3 becomes 270 degrees.
    layout.rotate = static_cast<int>(quarters) * 90;
    layout.flip = static_cast<Flip>(flip);
    layout.setBit = static_cast<SetBit>(setBit);
    layout.tileColumns = static_cast<int>(tiles);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    // The image size is stored as well as implied by the layout; the two must agree, since
    // decompression goes by the stored one.
    if (layout.ByteCount() != imageBytes) {
        Refuse("gives " + std::to_string(imageBytes) + " bytes an image, but its layout takes " +
               std::to_string(layout.ByteCount()));
    }
    // Every image is held decoded, and unpacked at a byte a pixel.
    const std::uint64_t pixels =
        std::uint64_t{count} * static_cast<std::uint64_t>(layout.width) * layout.height;
    if (count > kMaxImages || pixels > vcl::limits::kMaxPixelBytes) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    // The rest of the file is exactly the tables and the data.
    const std::uint64_t tables =
        4 * (std::uint64_t{count} + 1) + (timed ? 4 * std::uint64_t{count} : 0);
    // The subtraction cannot wrap, as the header's length was checked above. Once the sizes agree,
    // the table reads below stay inside the file.
    if (bytes.size() - kFramesFileHeaderBytes != tables + dataBytes) {
        Refuse("is not as long as its header says");
    }
    std::size_t at = kFramesFileHeaderBytes;
    std::vector<std::uint32_t> offsets;
    // Runs to count inclusive: the last offset is the end of the last image.
    for (std::uint32_t i = 0; i <= count; ++i, at += 4) {
        offsets.push_back(*fields.U32(at));
    }
    for (std::uint32_t i = 0; timed && i < count; ++i, at += 4) {
        // Capped so that the unsigned number fits an int: 0xFFFFFFFF becomes 1,073,741,824 instead
        // of a negative time.
        frames.durations.push_back(
            static_cast<int>(std::min<std::uint32_t>(*fields.U32(at), 1u << 30)));
    }
    // Both loops have moved at past the tables, so it now stands at the first byte of data, which
    // the offsets count from.
    auto images =
        DecompressImages(std::span<const std::uint8_t>(bytes).subspan(at), offsets, imageBytes);
    // The offsets must also span the data exactly, from 0 to dataBytes, so that no bytes lie
    // outside the images.
    if (!images || offsets.front() != 0 || offsets.back() != dataBytes) {
        Refuse("holds data vux did not write");
    }
    frames.images = std::move(*images);
    return frames;
}

bool StartsAsFramesFile(const std::string& path) {
    std::ifstream file(vcl::FileSystemPath(path), std::ios::binary);
    std::vector<std::uint8_t> opening(sizeof kFramesFileSignature);
    file.read(reinterpret_cast<char*>(opening.data()),
              static_cast<std::streamsize>(opening.size()));
    // A file that cannot be opened or is shorter than the signature leaves the stream failed, and
    // counts as no frames file.
    return file && IsFramesFile(opening);
}

bool IsFramesInput(const Input& input) {
    // A named file has only its first bytes read here; the kind is tested first, so other inputs
    // are not opened.
    return input.kind == InputKind::Raw &&
           (input.standardInput ? IsFramesFile(input.content) : StartsAsFramesFile(input.name));
}

namespace {

FramesFile ReadInput(const Input& input) {
    return ReadFramesFile(input.standardInput ? input.content : ReadWholeFile(input.name));
}

}  // namespace

std::vector<render::MonoImage> ReadFramesPictures(const Input& input, std::vector<int>& durations) {
    const FramesFile frames = ReadInput(input);
    std::vector<render::MonoImage> pictures;
    for (const std::vector<std::uint8_t>& image : frames.images) {
        pictures.push_back(Unpack(image, frames.layout));
    }
    // Replaces what durations held, and only after every image is unpacked; an untimed file leaves
    // it empty.
    durations = frames.durations;
    return pictures;
}

std::string DescribeFramesFile(const Input& input) {
    // The whole file is decoded even to describe it, so damaged data is refused here as it is when
    // converting.
    const FramesFile frames = ReadInput(input);
    auto line = [](const std::string& label, const std::string& value) {
        return "  " + label + ": " + value + "\n";
    };
    std::string out = line("kind", "frames file (vux's, compressed with " +
                                       std::string(kCompressions.Name(frames.compression)) + ")");
    out += line("layout", LayoutSummary(frames.layout));
    out += line("frames", std::to_string(frames.images.size()));
    // An untimed file gets no line, and DurationsText needs at least one number.
    if (!frames.durations.empty()) {
        out += line("durations", DurationsText(frames.durations));
    }
    return out;
}

}  // namespace formats
