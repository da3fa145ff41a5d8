// The C output of export: one file for one or several images, all of one
// size and layout, in one of three styles:
//   header   include guard, macros for the size, static const unsigned char
//            arrays (the default; it compiles as C and as C++);
//   plain    static const uint8_t arrays with <stdint.h>, nothing else;
//   arduino  include guard, macros, static const uint8_t arrays in PROGMEM,
//            with <avr/pgmspace.h> on AVR and PROGMEM defined empty elsewhere.
// A comment at the top says how the bytes are laid out; each array has one
// with its size, layout and a preview of the bytes it holds. Several images
// are followed by a table of all of them and its length.
//
// The arrays hold bytes, or words of 16 or 32 bits made of them in little-
// or big-endian order (the last word padded with white bytes), written in
// hexadecimal, decimal or binary, a number of them a line. Each image may be
// followed by its mask: a set bit where the picture is drawn, a clear bit
// where it is transparent, in the same layout. The comments above the arrays
// are also what vux reads back (read/CSourceInput.h): keep their first
// line as it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/FrameCodec.h"
#include "formats/Layouts.h"
#include "render/MonoImage.h"
#include "render/NameTable.h"

namespace formats {

enum class CStyle { Header, Plain, Arduino };

inline constexpr render::NameTable kCStyles{std::to_array<render::Named<CStyle>>({
    {CStyle::Header, "header"},
    {CStyle::Plain, "plain"},
    {CStyle::Arduino, "arduino"},
})};

enum class Radix { Hex, Dec, Bin };
inline constexpr render::NameTable kRadixes{std::to_array<render::Named<Radix>>({
    {Radix::Hex, "hex"},
    {Radix::Dec, "dec"},
    {Radix::Bin, "bin"},
})};

// The bits of an array's element that --word takes.
inline constexpr int kWordBits[] = {8, 16, 32};

struct CFormat {
    CStyle style = CStyle::Header;
    int word = 8;  // bits of an element: one of kWordBits
    Endian endian = Endian::Little;
    Radix radix = Radix::Hex;
    int perLine = 12;   // elements on a line
    bool mask = false;  // each image followed by its mask
    // With rle or delta: the images compressed, with a decoder (CCompressed.h).
    Compression compression = Compression::None;

    static constexpr int kMaxPerLine = 1024;
};

struct NamedImage {
    std::string name;  // a usable C name (see CIdentifiers.h)
    render::MonoImage picture;
    render::MonoImage mask;  // with CFormat::mask: black where the picture is drawn
    std::optional<int> duration = std::nullopt;  // of a frame of an animation, in milliseconds
};

// True for several images that all have a duration: a sequence whose
// durations are written with it (in a C header or a frames file).
bool TimedSequence(const std::vector<NamedImage>& images);

// The file for the images, each layout.width x layout.height, an array each
// named by the image. name (usable) names the rest: with several images the
// table name_images and its length name_count; the guard NAME_H and the
// macros NAME_WIDTH and NAME_HEIGHT (of the bytes' image, after rotating) and
// NAME_PAGES or NAME_BYTES_PER_ROW. An image whose name is taken gets _2, _3,
// ... after it. With masks, each mask is named IMAGE_mask and, with several
// images, listed in the table name_masks. Several images that all have a
// duration are followed by name_durations, each one's time in milliseconds.
// With a compression, the images are held compressed (CCompressed.h).
std::string CSource(const std::vector<NamedImage>& images, const std::string& name,
                    const Layout& layout, const CFormat& format);

// The parts of the file that compressed headers share with plain ones.
// The name in capitals, as macros are named.
std::string CUpper(std::string name);
// The type of numbers of 16 bits, or of 32 when wide: uint16_t or
// uint32_t, unsigned short or unsigned long in the Header style.
std::string CUnsignedType(bool wide, const CFormat& format);
// A comment of sentences, each wrapped to the width of vux's comments.
std::string CComment(const std::vector<std::string>& sentences);
// The top comment's opening sentence and the layout's sentences.
std::vector<std::string> CLayoutSentences(const std::string& opening, const Layout& layout);
// What opens the file after its comment: the guard, the includes, the macros.
std::string COpening(const std::string& name, const Layout& layout, const CFormat& format);
std::string CClosing(const CFormat& format);
// The first line of an array's comment (CSourceInput.h reads it back):
// "NAME: [what, ]W x H, PACKING[, ...], N bytes".
std::string CHeading(const std::string& name, const std::string& what, const Layout& layout,
                     std::size_t byteCount);
// name_durations: the images' times, in 16-bit numbers, or 32-bit ones
// when a time needs them; arduino's in PROGMEM. Empty unless every one of
// several images has a duration.
std::string CDurations(const std::string& name, const std::vector<NamedImage>& images,
                       const CFormat& format);

// The numbers of an array's body, `perLine` a line, each line indented and
// each number followed by a comma; text(value) writes one number.
template <typename Value, typename Text>
std::string CArrayLines(const std::vector<Value>& values, std::size_t perLine, Text text) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i % perLine == 0 ? "    " : " ") + text(values[i]) + ",";
        if (i % perLine == perLine - 1 || i + 1 == values.size()) {
            out += "\n";
        }
    }
    return out;
}

// The bytes grouped into words of `bits`, in the endian's order; the last
// word is padded with `padding` bytes.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& bytes, int bits, Endian endian,
                                 std::uint8_t padding);

}  // namespace formats
