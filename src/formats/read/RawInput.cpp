/*
 * Reads headerless one-bit pictures, whose size in bytes must match a given layout exactly, and
 * describes such files in text. ReadRaw takes its bytes from a file or from content already in
 * memory and raises on a wrong length, while DescribeRaw reports the mismatch in its text. Both
 * use the same wording for it, from Mismatch.
 */
#include "formats/read/RawInput.h"

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace formats {

namespace {

std::string Line(const std::string& label, const std::string& value) {
    return "  " + label + ": " + value + "\n";
}

std::string Bytes(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Starts with a verb, so that it can follow a subject or stand after "refuses it: " in
// DescribeRaw.
std::string Mismatch(std::uint64_t length, const Layout& layout) {
    return "has " + Bytes(length) + "; " + LayoutSummary(layout) + " takes " +
           std::to_string(layout.ByteCount());
}

void CheckLength(std::uint64_t length, const Layout& layout) {
    if (length != layout.ByteCount()) {
        throw vcl::EReadError(Mismatch(length, layout));
    }
}

render::MonoImage ReadRawFile(const std::string& path, const Layout& layout) {
    // The length is checked before anything is read, so a wrong file of any
    // size costs nothing.
    vcl::TFileStream stream(path);
    CheckLength(static_cast<std::uint64_t>(stream.Size()), layout);
    std::vector<std::uint8_t> bytes(layout.ByteCount());
    stream.ReadBuffer(bytes.data(), stream.Size());
    return Unpack(bytes, layout);
}

}  // namespace

render::MonoImage ReadRaw(const Input& input) {
    if (!input.standardInput) {
        return ReadRawFile(input.name, input.layout);
    }
    // Standard input is already in memory here, so its length is simply the content's size.
    CheckLength(input.content.size(), input.layout);
    return Unpack(input.content, input.layout);
}

std::string DescribeRaw(const std::string& path, const Layout& layout) {
    const auto length = static_cast<std::uint64_t>(vcl::TFileStream(path).Size());
    const std::uint64_t expected = layout.ByteCount();
    std::string out = Line("kind", "raw bytes");
    out += Line("layout", LayoutSummary(layout));
    if (length != expected) {
        // The lengths are unsigned, so the smaller is taken from the larger: 10 bytes where 12 are
        // expected give "short by 2".
        const bool shorter = length < expected;
        out += Line("length", Bytes(length) + " (" + (shorter ? "short" : "long") + " by " +
                                  std::to_string(shorter ? expected - length : length - expected) +
                                  ")");
        out += Line("vux", "refuses it: " + Mismatch(length, layout));
        return out;
    }
    out += Line("length", Bytes(length) + " (exact)");
    // Opens the file a second time and checks its length again, so a file that changed size in
    // between raises EReadError.
    const render::MonoImage picture = ReadRawFile(path, layout);
    std::size_t black = 0;
    // Summing gives the count because a black pixel is held as 1 and a white one as 0.
    for (const std::uint8_t pixel : picture.black) {
        black += pixel;
    }
    out +=
        Line("black pixels", std::to_string(black) + " of " + std::to_string(picture.black.size()));
    return out;
}

}  // namespace formats
