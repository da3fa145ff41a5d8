// The pixels of one bitmap: the storage kind, the row layout, the colour
// table and the pixel memory. TBitmap wraps one of these; the readers make
// them and the reduction turns one into another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl::detail {

// How the bytes of one row hold its pixels.
enum class Layout {
    Indexed1,  // 8 pixels a byte, leftmost in the high bit
    Indexed4,  // 2 pixels a byte, leftmost in the high nibble
    Indexed8,
    Masked16,  // little-endian 16-bit words split by the channel masks
    Bgr24,     // blue, green, red bytes
    Masked32,  // little-endian 32-bit words split by the channel masks
};

// Bits one pixel takes in a row of that layout.
int LayoutBits(Layout layout);

// One colour channel of a masked pixel.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;  // mask >> shift

    static ChannelMask From(std::uint32_t mask);
    // The channel scaled to 0..255.
    std::uint8_t Expand(std::uint32_t pixel) const {
        if (max == 0) {
            return 0;
        }
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
    // The nearest value of the channel to an 8-bit level, in place.
    std::uint32_t Pack(std::uint8_t level) const {
        const std::uint64_t v = (static_cast<std::uint64_t>(level) * max + 127) / 255;
        return static_cast<std::uint32_t>(v << shift) & mask;
    }
};

// Pixel memory.
class PixelBuffer {
  public:
    // Memory that is not cleared (a reader fills all of it).
    void Allocate(std::size_t size) { Take(std::malloc(size), size); }
    // Memory that reads as 0. Large buffers come from the system already
    // cleared, and a page takes real memory only once it is written: pixels
    // a file lacks cost nothing.
    void AllocateCleared(std::size_t size) { Take(std::calloc(size, 1), size); }
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }

  private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    void Take(void* memory, std::size_t size) {
        if (memory == nullptr && size != 0) {
            throw std::bad_alloc();
        }
        data_.reset(static_cast<std::uint8_t*>(memory));
        size_ = size;
    }

    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};

struct BitmapImage {
    TBitmapStorage storage = TBitmapStorage::Empty;
    // An empty bitmap that has been through the reduction reports one bit.
    bool reportsOneBit = false;
    int width = 0;
    int height = 0;
    int bitCount = 0;  // as the file stated; what the pixel format is judged by
    std::uint32_t compression = 0;
    Layout layout = Layout::Masked32;
    ChannelMask red, green, blue;
    // The colour of each index, for indexed layouts (the file's colour table).
    std::vector<TColor> indexColours;
    // What TBitmap::Palette reports: the file's colour table, also where the
    // pixels do not index it (a 24-bit file that lists colours).
    std::vector<TColor> palette;
    std::size_t stride = 0;
    bool bottomUp = false;  // rows stored from the bottom, like most files
    PixelBuffer bits;

    std::uint8_t* Row(int y) {
        const auto row = static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        return bits.Data() + row * stride;
    }
    const std::uint8_t* Row(int y) const { return const_cast<BitmapImage*>(this)->Row(y); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool HasStandardMasks32() const;
    bool Indexed() const {
        return layout == Layout::Indexed1 || layout == Layout::Indexed4 ||
               layout == Layout::Indexed8;
    }

    TColor GetPixel(int x, int y) const;
    // Writes the nearest colour the image can hold; x, y must be inside.
    void SetPixel(int x, int y, TColor color);
    // Fills the part of rect inside the image with the nearest colour.
    void Fill(const TRect& rect, TColor color);
    // The first count pixels of row y as 0xFFRRGGBB; count <= width.
    void ReadRowArgb(int y, std::uint32_t* out, std::size_t count) const;
};

constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;
// Bit fields with an alpha mask, which only a clipboard's bitmap uses.
constexpr std::uint32_t kCompressionAlphaBitFields = 6;

// Bytes of one row: width x bits per pixel rounded up to whole 32-bit words.
constexpr std::uint64_t RowBytes(std::uint64_t width, std::uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Raises EOutOfResources "Out of system resources" when bytes exceed the cap.
void CheckPixelBytes(std::uint64_t bytes);

// A device-dependent image of width x height true-colour pixels, all white.
std::unique_ptr<BitmapImage> MakeDeviceImage(int width, int height);
// A device-independent image shaped like model (bit count, masks, colour
// table) but of width x height, every pixel the nearest colour to white.
std::unique_ptr<BitmapImage> MakeWhiteLike(const BitmapImage& model, int width, int height);
// An exact copy of image, pixels included.
std::unique_ptr<BitmapImage> CopyImage(const BitmapImage& image);
// Turns an indexed device-dependent image into a true-colour one, so it can
// hold any colour (a device-dependent bitmap has no colour table to keep to).
void PromoteToTrueColour(BitmapImage& image);
// A device-independent one-bit image with the two colours, pixels cleared.
std::unique_ptr<BitmapImage> MakeOneBitImage(int width, int height, TColor color0, TColor color1);

// Weighted squared distance of two colours; the weights are those of
// luminance (77, 150, 29 of 256), so "nearer" matches what the eye sees.
std::uint32_t ColourDistance(TColor a, TColor b);
// The first entry of table nearest to color; 0 for an empty table.
std::size_t NearestIndex(const std::vector<TColor>& table, TColor color);

}  // namespace vcl::detail
