/*
 * Treats a file without any header as the pixels of a layout the caller supplies.
 * Layout::ByteCount() is the one measure of fit: ReadRaw throws on any other length, while
 * DescribeRaw prints the same mismatch text as a line and calls ReadRaw only once the lengths
 * agree.
 */
#include "cli/RawInput.h"

#include "cli/Converter.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace cli {

namespace {

std::string Line(const std::string& label, const std::string& value) {
    return "  " + label + ": " + value + "\n";
}

std::string Bytes(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// "128 x 64, rows-msb", with the rotation and flip when there are any.
std::string LayoutName(const Layout& layout) {
    std::string name = std::to_string(layout.width) + " x " + std::to_string(layout.height) + ", " +
                       PackingName(layout.packing);
    if (layout.rotate != 0) {
        name += ", rotated " + std::to_string(layout.rotate);
    }
    if (layout.flip != Flip::None) {
        name += std::string(", flipped ") + (layout.flip == Flip::Horizontal ? "h" : "v");
    }
    return name;
}

// The text has no subject, since callers put a file or a label before it: "has 1000 bytes; 128 x
// 64, rows-msb takes 1024".
std::string Mismatch(std::uint64_t length, const Layout& layout) {
    return "has " + Bytes(length) + "; " + LayoutName(layout) + " takes " +
           std::to_string(layout.ByteCount());
}

}  // namespace

bool IsRawName(const std::string& path) {
    if (KindOf(path) != InputKind::VuxWriterPicture) {
        return false;
    }
    const std::string ext = vcl::ExtractFileExt(path);
    for (const vcl::TFileFormat& format : vcl::TFileFormatsList()) {
        // The listed extensions carry no dot, so ".BMP" is compared as "bmp". The empty test must
        // come first, because substr(1) throws on an empty string; a name without an extension
        // matches no format.
        if (!ext.empty() && vcl::AnsiLowerCase(ext.substr(1)) == format.Extension) {
            return false;
        }
    }
    return true;
}

MonoImage ReadRaw(const std::string& path, const Layout& layout) {
    vcl::TFileStream stream(path);
    const auto length = static_cast<std::uint64_t>(stream.Size());
    // Checked before the buffer is allocated, so the read below fills it exactly, with no bytes
    // over or missing.
    if (length != layout.ByteCount()) {
        throw vcl::EReadError(Mismatch(length, layout));
    }
    std::vector<std::uint8_t> bytes(layout.ByteCount());
    stream.ReadBuffer(bytes.data(), stream.Size());
    return Unpack(bytes, layout);
}

std::string DescribeRaw(const std::string& path, const Layout& layout) {
    const auto length = static_cast<std::uint64_t>(vcl::TFileStream(path).Size());
    const std::uint64_t expected = layout.ByteCount();
    std::string out = Line("kind", "raw bytes");
    out += Line("layout", LayoutName(layout));
    if (length != expected) {
        const bool shorter = length < expected;
        // The lengths are unsigned, so the smaller is taken from the larger to avoid wrapping:
        // 1000 bytes against 1024 is "short by 24".
        out += Line("length", Bytes(length) + " (" + (shorter ? "short" : "long") + " by " +
                                  std::to_string(shorter ? expected - length : length - expected) +
                                  ")");
        out += Line("vux", "refuses it: " + Mismatch(length, layout));
        return out;
    }
    out += Line("length", Bytes(length) + " (exact)");
    const MonoImage picture = ReadRaw(path, layout);
    std::size_t black = 0;
    // The sum is a count only as long as each entry is 0 or 1.
    for (const std::uint8_t pixel : picture.black) {
        black += pixel;
    }
    out +=
        Line("black pixels", std::to_string(black) + " of " + std::to_string(picture.black.size()));
    return out;
}

}  // namespace cli
