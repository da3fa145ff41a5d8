/*
 * Turns a one-bit picture into packed bytes and back, and puts a layout into words. Two mappings
 * carry the work: PictureAt leads from a stored pixel to the picture pixel it shows, and
 * PositionOf from that stored pixel to its byte and bit. Pack applies the first through
 * StoredImage and then the second, while Unpack uses both in one loop, so a change to either
 * mapping reaches both directions. ByteCount has to agree with PositionOf, since it sizes the
 * buffer that PositionOf indexes.
 */
#include "formats/Layouts.h"

#include <stdexcept>

namespace formats {

namespace {

constexpr int kRowsPerPage = 8;

bool IsPages(Packing packing) {
    return packing == Packing::PagesLsb || packing == Packing::PagesMsb;
}

// Rounds up, so a width of 12 takes (12 + 7) / 8 = 2 bytes and a width of 8 takes 1.
int BytesPerRow(int width) {
    return (width + 7) / 8;
}

// Rounds up too: 20 rows take (20 + 7) / 8 = 3 pages, the last one half used.
int Pages(int height) {
    return (height + kRowsPerPage - 1) / kRowsPerPage;
}

struct Position {
    std::size_t byte;
    std::uint8_t mask;
};

// Where pixel (x, y) of the stored image lives.
Position PositionOf(const Layout& layout, int x, int y) {
    auto bit = [](int k) { return static_cast<std::uint8_t>(1u << k); };
    // The padded width is the stride, so padding columns take up room in each page or row just as
    // ByteCount reckons.
    const std::size_t width = static_cast<std::size_t>(layout.PaddedWidth());
    switch (layout.packing) {
        case Packing::PagesLsb:
        case Packing::PagesMsb: {
            // With 128 columns, pixel (5, 10) is in byte 128 * 1 + 5 = 133 with k = 2: mask 0x04
            // for PagesLsb, 0x20 for PagesMsb.
            const std::size_t byte =
                width * static_cast<std::size_t>(y / kRowsPerPage) + static_cast<std::size_t>(x);
            const int k = y % kRowsPerPage;
            return {byte, bit(layout.packing == Packing::PagesLsb ? k : 7 - k)};
        }
        case Packing::RowsMsb:
        case Packing::RowsLsb: {
            // With 12 columns a row is 2 bytes, so pixel (9, 2) is in byte 2 * 2 + 1 = 5 with k =
            // 1: mask 0x02 for RowsLsb, 0x40 for RowsMsb.
            const std::size_t byte = static_cast<std::size_t>(BytesPerRow(layout.PaddedWidth())) *
                                         static_cast<std::size_t>(y) +
                                     static_cast<std::size_t>(x / 8);
            const int k = x % 8;
            return {byte, bit(layout.packing == Packing::RowsLsb ? k : 7 - k)};
        }
    }
    throw std::logic_error("unknown packing");
}

struct Point {
    int x;
    int y;
};

// The pixel of the picture that pixel (x, y) of the stored image shows: the
// flip undone, then the clockwise rotation.
Point PictureAt(const Layout& layout, int x, int y) {
    // The flip was applied last, so it comes off first. It mirrors within the stored size, which
    // for 90 and 270 has the picture's sides swapped.
    if (layout.flip == Flip::Horizontal) {
        x = layout.StoredWidth() - 1 - x;
    } else if (layout.flip == Flip::Vertical) {
        y = layout.StoredHeight() - 1 - y;
    }
    switch (layout.rotate) {
        case 90:
            // A 3 x 2 picture is stored as 2 x 3, and stored (0, 0) shows (0, 1): the bottom left
            // corner turns up to the top left.
            return {y, layout.height - 1 - x};
        case 180:
            return {layout.width - 1 - x, layout.height - 1 - y};
        case 270:
            // For the same 3 x 2 picture, stored (0, 0) shows (2, 0), the top right corner.
            return {layout.width - 1 - y, x};
        default:
            return {x, y};
    }
}

// The plural just adds an s, so a unit must end in a noun that allows it: 3 and "white column"
// give "3 white columns".
std::string Count(int n, const std::string& unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

std::string Size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// Both branches use the padded width; the height is rounded up for pages alone. 128 x 64 in pages
// takes 8 * 128 = 1024 bytes, and 12 x 10 in rows without tiles takes 2 * 10 = 20.
std::size_t Layout::ByteCount() const {
    const auto w = static_cast<std::size_t>(PaddedWidth());
    const auto h = static_cast<std::size_t>(StoredHeight());
    return IsPages(packing) ? static_cast<std::size_t>(Pages(StoredHeight())) * w
                            : static_cast<std::size_t>(BytesPerRow(PaddedWidth())) * h;
}

render::MonoImage StoredImage(const render::MonoImage& picture, const Layout& layout) {
    // PictureAt mirrors with the layout's size, so a picture of another size would be read at the
    // wrong pixels or beyond its edges.
    if (picture.width != layout.width || picture.height != layout.height) {
        throw std::logic_error("the picture's size is not the layout's");
    }
    render::MonoImage stored(layout.StoredWidth(), layout.StoredHeight());
    for (int y = 0; y < stored.height; ++y) {
        for (int x = 0; x < stored.width; ++x) {
            const Point p = PictureAt(layout, x, y);
            stored.SetBlack(x, y, picture.Black(p.x, p.y));
        }
    }
    return stored;
}

std::vector<std::uint8_t> Pack(const render::MonoImage& picture, const Layout& layout) {
    const render::MonoImage stored = StoredImage(picture, layout);
    // Every bit starts white, the padding's included; black pixels then
    // set or clear theirs.
    const bool setIsWhite = layout.setBit == SetBit::White;
    std::vector<std::uint8_t> bytes(layout.ByteCount(), setIsWhite ? 0xFF : 0x00);
    for (int y = 0; y < stored.height; ++y) {
        for (int x = 0; x < stored.width; ++x) {
            if (stored.Black(x, y)) {
                const Position at = PositionOf(layout, x, y);
                // With mask 0x04, a byte of 0xFF becomes 0xFB when a set bit is white, and 0x00
                // becomes 0x04 when it is black. The operators widen to int, hence the cast.
                bytes[at.byte] = static_cast<std::uint8_t>(setIsWhite ? bytes[at.byte] & ~at.mask
                                                                      : bytes[at.byte] | at.mask);
            }
        }
    }
    return bytes;
}

render::MonoImage Unpack(const std::vector<std::uint8_t>& bytes, const Layout& layout) {
    // PositionOf indexes by the layout alone, so too few bytes would be read past their end.
    if (bytes.size() != layout.ByteCount()) {
        throw std::logic_error("the bytes are not the layout's count");
    }
    render::MonoImage picture(layout.width, layout.height);
    // The loops stop at the stored size, not the padded one, so padding bits have no effect on the
    // picture.
    for (int y = 0; y < layout.StoredHeight(); ++y) {
        for (int x = 0; x < layout.StoredWidth(); ++x) {
            const Position at = PositionOf(layout, x, y);
            const Point p = PictureAt(layout, x, y);
            const bool set = (bytes[at.byte] & at.mask) != 0;
            // Black is a set bit when set means black (true != false) and a clear bit when set
            // means white (false != true).
            picture.SetBlack(p.x, p.y, set != (layout.setBit == SetBit::White));
        }
    }
    return picture;
}

std::string LayoutSummary(const Layout& layout) {
    std::string name =
        Size(layout.width, layout.height) + ", " + std::string(kPackings.Name(layout.packing));
    // From here on a part is added only where it differs from the plain case, giving for example
    // "128 x 64, rows-msb, rotated 90, flipped h".
    if (layout.rotate != 0) {
        name += ", rotated " + std::to_string(layout.rotate);
    }
    if (layout.flip != Flip::None) {
        name += ", flipped " + std::string(kFlips.Name(layout.flip));
    }
    if (layout.setBit == SetBit::White) {
        name += ", set bit white";
    }
    if (layout.tileColumns > 1) {
        name += ", tiles of " + std::to_string(layout.tileColumns) + " columns";
    }
    return name;
}

std::vector<std::string> DescribeLayout(const Layout& layout) {
    // The counts below describe the bytes, so they take the padded width and the stored height,
    // not the picture's own size.
    const int w = layout.PaddedWidth();
    const int h = layout.StoredHeight();
    // Pack leaves unused bits white, and this is the digit that white has in the chosen bit sense.
    const std::string paperBit = layout.setBit == SetBit::White ? "1" : "0";
    std::vector<std::string> lines;
    if (IsPages(layout.packing)) {
        const bool lsb = layout.packing == Packing::PagesLsb;
        lines.push_back(Count(Pages(h), "page") + " of 8 rows from the top, " + Count(w, "byte") +
                        " each, a byte a column from the left.");
        lines.push_back(std::string("Row k of a page is bit ") + (lsb ? "k" : "7 - k") +
                        " of its byte (" + (lsb ? "least" : "most") + " significant bit on top).");
        // A height of 20 gives 3 * 8 - 20 = 4 spare rows, so the last page holds 4.
        if (const int spare = Pages(h) * kRowsPerPage - h; spare > 0) {
            lines.push_back("The last page holds " + Count(kRowsPerPage - spare, "row") +
                            "; its bits for the " + Count(spare, "row") + " below are " + paperBit +
                            ".");
        }
    } else {
        const bool msb = layout.packing == Packing::RowsMsb;
        lines.push_back(Count(h, "row") + " from the top, " + Count(BytesPerRow(w), "byte") +
                        " each; pixel x is in byte x / 8.");
        lines.push_back(std::string("Pixel x is bit ") + (msb ? "7 - x % 8" : "x % 8") +
                        " of its byte (leftmost pixel in the " + (msb ? "most" : "least") +
                        " significant bit).");
        // A width of 12 gives 2 * 8 - 12 = 4 spare bits. Tile columns already count in w, so they
        // are not among these; the sentence on padding further down reports them.
        if (const int spare = BytesPerRow(w) * 8 - w; spare > 0) {
            lines.push_back("The last byte of a row holds " + Count(8 - spare, "pixel") +
                            "; its other " + Count(spare, "bit") + " " +
                            (spare == 1 ? "is" : "are") + " " + paperBit + ".");
        }
    }
    // Stays empty when the picture is packed as it is, which drops the sentence. With both steps
    // it reads "rotated 90 degrees clockwise, then flipped left to right", the order in which they
    // are applied.
    std::string turned;
    if (layout.rotate != 0) {
        turned = "rotated " + std::to_string(layout.rotate) + " degrees clockwise";
    }
    if (layout.flip != Flip::None) {
        turned += std::string(turned.empty() ? "" : ", then ") + "flipped " +
                  (layout.flip == Flip::Horizontal ? "left to right" : "top to bottom");
    }
    if (!turned.empty()) {
        lines.push_back("The " + Size(layout.width, layout.height) + " picture is " + turned +
                        " before packing, into the " + Size(layout.StoredWidth(), h) +
                        " image described here.");
    }
    // A stored width of 12 with tiles of 8 columns is padded to 16, so 4 white columns are
    // reported.
    if (const int padding = w - layout.StoredWidth(); padding > 0) {
        lines.push_back("Its " + Count(layout.StoredWidth(), "column") + " are followed by " +
                        Count(padding, "white column") + ", to whole tiles of " +
                        std::to_string(layout.tileColumns) + " columns.");
    }
    lines.push_back(layout.setBit == SetBit::White ? "A set bit is white, a clear bit black."
                                                   : "A set bit is black.");
    return lines;
}

}  // namespace formats
