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
// A set bit is black. Bits outside the stored image (the end of a row whose
// width is not a multiple of 8; the rows below it in the last page) are
// written 0 and ignored on reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/MonoImage.h"
#include "render/NameTable.h"
#include "screen/ScreenFile.h"

namespace cli {

enum class Packing { PagesLsb, PagesMsb, RowsMsb, RowsLsb };
enum class Flip { None, Horizontal, Vertical };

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

// The largest width and height vux renders or packs.
constexpr int kMaxSide = 4096;

struct Layout {
    int width = screen::kWidth;  // the picture's size, before rotating
    int height = screen::kHeight;
    Packing packing = Packing::PagesLsb;
    int rotate = 0;  // degrees clockwise: 0, 90, 180 or 270
    Flip flip = Flip::None;

    // The stored image's size: the picture's, swapped for 90 and 270.
    int StoredWidth() const { return rotate % 180 == 0 ? width : height; }
    int StoredHeight() const { return rotate % 180 == 0 ? height : width; }
    std::size_t ByteCount() const;
};

// The bytes of the picture, which must be layout.width x layout.height.
std::vector<std::uint8_t> Pack(const render::MonoImage& picture, const Layout& layout);

// The picture that layout.ByteCount() bytes hold.
render::MonoImage Unpack(const std::vector<std::uint8_t>& bytes, const Layout& layout);

// The picture as the bytes store it: rotated and flipped.
render::MonoImage StoredImage(const render::MonoImage& picture, const Layout& layout);

// The layout in words, a sentence a line, for comments and `vux info`:
// the order of bytes and bits, the padding, the rotation and flip.
std::vector<std::string> DescribeLayout(const Layout& layout);

}  // namespace cli
