// The ways vux lays a one-bit picture out in bytes: for the bytes it writes
// (export --to bin and c) and for raw bytes it reads back. Packing and
// unpacking share these rules, so every byte written reads back to the pixel
// it came from.
//
// The picture is first rotated clockwise, then flipped; the result, the
// stored image, is packed:
//   pages-lsb  pages of eight rows from the top, one byte per column from the
//              left; row k of a page in bit k (least significant on top).
//              The screen file's layout.
//   pages-msb  the same with row k in bit 7 - k (most significant on top).
//   rows-msb   rows from the top, (W + 7) / 8 bytes each; pixel x in byte
//              x / 8, bit 7 - x % 8 (leftmost most significant), as PBM.
//   rows-lsb   the same with pixel x in bit x % 8 (leftmost least
//              significant), as XBM.
// A set bit is black, or white for displays whose memory holds light (the
// bit sense). Bits outside the stored image (the end of a row whose width is
// not a multiple of 8; the rows below it in the last page) are written as
// white and ignored on reading: 0 unless a set bit is white. Drawing calls
// that take whole tiles of 8 x 8 pixels pad the stored image's width with
// white columns to a multiple of 8 (tileColumns).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/MonoImage.h"
#include "render/NameTable.h"
#include "screen/ScreenFile.h"

namespace formats {

enum class Packing { PagesLsb, PagesMsb, RowsMsb, RowsLsb };
enum class Flip { None, Horizontal, Vertical };
// The colour of a set bit.
enum class SetBit { Black, White };

inline constexpr render::NameTable kPackings{std::to_array<render::Named<Packing>>({
    {Packing::PagesLsb, "pages-lsb"},
    {Packing::PagesMsb, "pages-msb"},
    {Packing::RowsMsb, "rows-msb"},
    {Packing::RowsLsb, "rows-lsb"},
})};

// As --flip names them: h mirrors left to right, v top to bottom.
inline constexpr render::NameTable kFlips{std::to_array<render::Named<Flip>>({
    {Flip::None, "none"},
    {Flip::Horizontal, "h"},
    {Flip::Vertical, "v"},
})};

inline constexpr render::NameTable kSetBits{std::to_array<render::Named<SetBit>>({
    {SetBit::Black, "black"},
    {SetBit::White, "white"},
})};

// The order of the bytes in a word of a C array: the first byte the least
// or the most significant.
enum class Endian { Little, Big };
inline constexpr render::NameTable kEndians{std::to_array<render::Named<Endian>>({
    {Endian::Little, "little"},
    {Endian::Big, "big"},
})};

// The largest width and height vux renders or packs.
constexpr int kMaxSide = 4096;

struct Layout {
    int width = screen::kWidth;  // the picture's size, before rotating
    int height = screen::kHeight;
    Packing packing = Packing::PagesLsb;
    int rotate = 0;  // degrees clockwise: 0, 90, 180 or 270
    Flip flip = Flip::None;
    SetBit setBit = SetBit::Black;
    int tileColumns = 1;  // the stored width is padded to a multiple of this

    // The stored image's size: the picture's, swapped for 90 and 270.
    int StoredWidth() const { return rotate % 180 == 0 ? width : height; }
    int StoredHeight() const { return rotate % 180 == 0 ? height : width; }
    // The stored width with its padding columns.
    int PaddedWidth() const {
        return (StoredWidth() + tileColumns - 1) / tileColumns * tileColumns;
    }
    std::size_t ByteCount() const;
    bool operator==(const Layout&) const = default;
};

// The bytes of the picture, which must be layout.width x layout.height.
std::vector<std::uint8_t> Pack(const render::MonoImage& picture, const Layout& layout);

// The picture that layout.ByteCount() bytes hold.
render::MonoImage Unpack(const std::vector<std::uint8_t>& bytes, const Layout& layout);

// The picture as the bytes store it: rotated and flipped.
render::MonoImage StoredImage(const render::MonoImage& picture, const Layout& layout);

// The layout in a few words, for messages: "128 x 64, rows-msb", with the
// rotation, flip, bit sense and tiles when they are not the default's.
std::string LayoutSummary(const Layout& layout);

// The layout in words, a sentence a line, for comments and `vux info`:
// the order of bytes and bits, the padding, the rotation and flip.
std::vector<std::string> DescribeLayout(const Layout& layout);

}  // namespace formats
