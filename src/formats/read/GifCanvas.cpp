/*
 * Composes animation frames on one canvas that lives for the whole file, and finds frame delays by
 * walking the raw blocks. For each frame a decoder calls BeginFrame once, then DrawRow for the
 * rows, then reads Image. BeginFrame settles what the last frame left behind, using the rectangle
 * and saved pixels kept from the call before. GifFrameDelays needs no canvas: it steps over colour
 * tables and compressed data by their lengths and unpacks nothing.
 */
#include "formats/read/GifCanvas.h"

#include <algorithm>
#include <utility>

namespace formats {

namespace {

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

GifCanvas::GifCanvas(int width, int height, std::uint32_t background)
    : canvas_(width, height, background) {}

std::uint32_t GifCanvas::Background(const std::vector<std::uint32_t>& globalColours, int index,
                                    bool firstHasTransparency) {
    // An index past the table is not an error here: it falls back to transparent, as an empty
    // global table does for every index.
    if (firstHasTransparency || index < 0 ||
        static_cast<std::size_t>(index) >= globalColours.size()) {
        return kTransparent;
    }
    return kOpaque | globalColours[static_cast<std::size_t>(index)];
}

void GifCanvas::BeginFrame(GifFrameInfo frame) {
    // This must run before frame_ and drawn_ are replaced below, since both still describe the
    // last frame. Unspecified, Keep and values outside the enum match neither branch and leave the
    // pixels in place.
    if (started_ && frame_.disposal == GifDisposal::Background) {
        Clear(drawn_);
    } else if (started_ && frame_.disposal == GifDisposal::Previous) {
        Restore(drawn_);
    }
    started_ = true;
    frame_ = std::move(frame);
    // Filling all 256 entries lets DrawRow look up any byte without a bounds test.
    for (std::size_t i = 0; i < 256; ++i) {
        colours_[i] = kOpaque | (i < frame_.colours.size() ? frame_.colours[i] : 0);
    }
    // Each edge is clamped by itself, so the area stays on the canvas: left -3 and width 10 on a
    // canvas 8 wide give 0 to 7. A frame wholly to the right gives left equal to right, an empty
    // area.
    drawn_ = {std::clamp(frame_.left, 0, canvas_.width), std::clamp(frame_.top, 0, canvas_.height),
              std::clamp(frame_.left + frame_.width, 0, canvas_.width),
              std::clamp(frame_.top + frame_.height, 0, canvas_.height)};
    // The pixels are saved before any row of the frame is drawn; later they would already hold the
    // frame itself.
    under_.clear();
    if (frame_.disposal == GifDisposal::Previous) {
        SaveUnder(drawn_);
    }
}

void GifCanvas::DrawRow(int row, const std::uint8_t* indices) {
    const int y = frame_.top + row;
    if (y < 0 || y >= canvas_.height) {
        return;
    }
    for (int column = 0; column < frame_.width; ++column) {
        const int x = frame_.left + column;
        const std::uint8_t index = indices[column];
        // The index is 0 to 255, so a transparent value of -1 matches none and every pixel is
        // drawn.
        if (x >= 0 && x < canvas_.width && index != frame_.transparent) {
            canvas_.At(x, y) = colours_[index];
        }
    }
}

void GifCanvas::Clear(const Area& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill_n(&canvas_.At(area.left, y), area.right - area.left, kTransparent);
    }
}

void GifCanvas::SaveUnder(const Area& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = canvas_.Row(y) + area.left;
        under_.insert(under_.end(), row, row + (area.right - area.left));
    }
}

void GifCanvas::Restore(const Area& area) {
    const auto width = static_cast<std::size_t>(area.right - area.left);
    for (int y = area.top; y < area.bottom; ++y) {
        // SaveUnder packed the rows without gaps, so row y starts at (y - top) * width: with top 5
        // and width 4, row 7 starts at 8. The area must be the one that was saved.
        std::copy_n(under_.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - area.top) * width),
                    width, &canvas_.At(area.left, y));
    }
}

std::vector<int> GifRowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    // With height 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

namespace {

// Skips a run of sub-blocks (each a length, then that many bytes), ended by
// a block of length 0; false when the file ends first.
bool SkipSubBlocks(const std::vector<std::uint8_t>& file, std::size_t& at) {
    while (at < file.size()) {
        const std::size_t length = file[at++];
        if (length == 0) {
            return true;
        }
        // Comparing with what remains keeps at within the file, so the subtraction cannot wrap.
        if (length > file.size() - at) {
            return false;
        }
        at += length;
    }
    return false;
}

// The bytes of a colour table that a block's flags announce.
std::size_t TableBytes(std::uint8_t flags) {
    // The low three bits hold the table size as a power of two less one: flags 0x81 give 4
    // colours, 12 bytes.
    return (flags & 0x80u) != 0 ? 3 * (std::size_t{2} << (flags & 7u)) : 0;
}

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::size_t kScreenEnd = 13;  // signature and logical screen

}  // namespace

std::vector<int> GifFrameDelays(const std::vector<std::uint8_t>& file, std::size_t maxFrames) {
    std::vector<int> delays;
    if (file.size() < kScreenEnd) {
        return delays;
    }
    std::size_t at = kScreenEnd + TableBytes(file[10]);
    int pending = 0;
    while (at < file.size() && delays.size() < maxFrames) {
        const std::uint8_t block = file[at++];
        if (block == kExtension) {
            if (at >= file.size()) {
                break;
            }
            const std::uint8_t label = file[at++];
            // The block is its length 4, flags, the delay (low byte first) and the transparent
            // index. Only the delay is taken, and SkipSubBlocks then starts again from the length
            // byte.
            if (label == kGraphicControl && file.size() - at >= 5 && file[at] == 4) {
                pending = file[at + 2] | file[at + 3] << 8;
            }
            if (!SkipSubBlocks(file, at)) {
                break;
            }
        } else if (block == kImage) {
            if (file.size() - at < 10) {
                break;
            }
            const std::uint8_t flags = file[at + 8];
            at += 9;
            // Equality is refused too, because one more byte, the code size, must follow the
            // table.
            if (TableBytes(flags) >= file.size() - at) {
                break;
            }
            at += TableBytes(flags) + 1;  // the table, and LZW's least code size
            // Delays are stored in hundredths of a second, so 7 becomes 70 ms. It is added before
            // the data is skipped, so a frame cut short still has its delay.
            delays.push_back(pending * 10);
            pending = 0;
            if (!SkipSubBlocks(file, at)) {
                break;
            }
        } else {
            break;  // the trailer, or bytes that are no block
        }
    }
    return delays;
}

}  // namespace formats
