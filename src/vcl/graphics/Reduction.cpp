#include "vcl/graphics/Reduction.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "vcl/graphics/Pixels.h"

namespace vcl::detail {

namespace {

// Chooses the second colour for a pixel colour c when
// kr*R + kg*G + kb*B > threshold. Derived from comparing the weighted
// squared distances to the two colours a and b: the difference
// d(c,a) - d(c,b) is linear in c, so the test is a dot product.
struct LinearTest {
    std::int32_t kr = 0;
    std::int32_t kg = 0;
    std::int32_t kb = 0;
    std::int32_t threshold = 0;

    LinearTest(TColor a, TColor b) {
        auto k = [](std::int32_t weight, int ca, int cb) { return 2 * weight * (cb - ca); };
        auto t = [](std::int32_t weight, int ca, int cb) { return weight * (cb * cb - ca * ca); };
        kr = k(kWeightRed, GetRValue(a), GetRValue(b));
        kg = k(kWeightGreen, GetGValue(a), GetGValue(b));
        kb = k(kWeightBlue, GetBValue(a), GetBValue(b));
        threshold = t(kWeightRed, GetRValue(a), GetRValue(b)) +
                    t(kWeightGreen, GetGValue(a), GetGValue(b)) +
                    t(kWeightBlue, GetBValue(a), GetBValue(b));
    }
    std::uint8_t Bit(std::int32_t r, std::int32_t g, std::int32_t b) const {
        return kr * r + kg * g + kb * b > threshold ? 1 : 0;
    }
    std::uint8_t Bit(TColor c) const { return Bit(GetRValue(c), GetGValue(c), GetBValue(c)); }
};

// Packs width bits (one a byte, 0 or 1) into a one-bit row, leftmost high.
void PackRow(const std::uint8_t* bits, std::size_t width, std::uint8_t* out) {
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const std::uint8_t* p = bits + x;
        out[x >> 3] = static_cast<std::uint8_t>(p[0] << 7 | p[1] << 6 | p[2] << 5 | p[3] << 4 |
                                                p[4] << 3 | p[5] << 2 | p[6] << 1 | p[7]);
    }
    if (x < width) {
        std::uint8_t byte = 0;
        for (std::size_t k = 0; x + k < width; ++k) {
            byte = static_cast<std::uint8_t>(byte | (bits[x + k] << (7 - k)));
        }
        out[x >> 3] = byte;
    }
}

// Reduces a row of 8-bit indices to one bit per pixel, 8 pixels an output
// byte: pairs holds the 2 bits of each pair of pixels, first pixel in the
// low byte of the index; bits the 1 bit of each index.
void ReduceIndexed8Row(const std::uint8_t* row, std::size_t width, const std::uint8_t* pairs,
                       const std::uint8_t* bits, std::uint8_t* out) {
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const std::uint64_t w = LoadU64(row + x);
        out[x >> 3] =
            static_cast<std::uint8_t>(pairs[w & 0xFFFFu] << 6 | pairs[(w >> 16) & 0xFFFFu] << 4 |
                                      pairs[(w >> 32) & 0xFFFFu] << 2 | pairs[w >> 48]);
    }
    if (x < width) {
        std::uint8_t byte = 0;
        for (std::size_t k = 0; x + k < width; ++k) {
            byte = static_cast<std::uint8_t>(byte | bits[row[x + k]] << (7 - k));
        }
        out[x >> 3] = byte;
    }
}

TwoColours ColoursOf(TBitmapStorage storage, const std::vector<TColor>& palette) {
    if (storage == TBitmapStorage::DeviceIndependent && !palette.empty()) {
        const TColor first = palette[0];
        if (palette.size() >= 2) {
            return {first, palette[1]};
        }
        return {first, first == clWhite ? clBlack : clWhite};
    }
    return {clBlack, clWhite};
}

}  // namespace

TwoColours ReductionColours(const BitmapImage& image) {
    return ColoursOf(image.storage, image.palette);
}

TwoColours ReductionColours(const TBitmap& bitmap) {
    return ColoursOf(bitmap.Storage(), bitmap.Palette());
}

TColor ReducedColour(TColor c, const TwoColours& colours) {
    return LinearTest(colours.first, colours.second).Bit(c) != 0 ? colours.second : colours.first;
}

std::unique_ptr<BitmapImage> ReduceToOneBit(const BitmapImage& image) {
    const TwoColours colours = ReductionColours(image);
    auto result = MakeOneBitImage(image.width, image.height, colours.first, colours.second);
    const LinearTest test(colours.first, colours.second);
    const auto width = static_cast<std::size_t>(image.width);

    // Indexed pixels and 16-bit pixels have few possible values: decide each
    // value once and look it up per pixel. The tables of 65536 entries pay
    // only on pictures of at least as many pixels.
    const bool manyPixels =
        static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) >= 65536;
    std::vector<std::uint8_t> lookup;
    if (image.Indexed()) {
        lookup.resize(256);
        for (std::size_t i = 0; i < lookup.size(); ++i) {
            lookup[i] = test.Bit(i < image.indexColours.size() ? image.indexColours[i] : clBlack);
        }
    } else if (image.layout == Layout::Masked16 && manyPixels) {
        lookup.resize(65536);
        for (std::uint32_t v = 0; v < lookup.size(); ++v) {
            lookup[v] = test.Bit(image.red.Expand(v), image.green.Expand(v), image.blue.Expand(v));
        }
    }
    // Eight-bit pixels, the commonest case after a load, are looked up two at
    // a time: a table of the 2 bits of every pair of indices.
    std::vector<std::uint8_t> pairs;
    if (image.layout == Layout::Indexed8 && manyPixels) {
        pairs.resize(65536);
        for (std::size_t v = 0; v < pairs.size(); ++v) {
            pairs[v] = static_cast<std::uint8_t>(lookup[v & 0xFFu] << 1 | lookup[v >> 8]);
        }
    }
    const bool standard32 = image.HasStandardMasks32();

    // A row is decided a block of pixels at a time, so that a very wide
    // picture needs no buffer as wide as itself; blocks start on whole bytes
    // of the result.
    constexpr std::size_t kBlock = 4096;
    std::vector<std::uint8_t> bits(std::min(width, kBlock));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.Row(y);
        if (image.layout == Layout::Indexed8 && !pairs.empty()) {
            ReduceIndexed8Row(row, width, pairs.data(), lookup.data(), result->Row(y));
            continue;
        }
        for (std::size_t start = 0; start < width; start += kBlock) {
            const std::size_t count = std::min(kBlock, width - start);
            std::uint8_t* b = bits.data();
            switch (image.layout) {
                case Layout::Indexed1:
                    for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                        b[i] = lookup[(row[x >> 3] >> (7 - (x & 7))) & 1u];
                    }
                    break;
                case Layout::Indexed4:
                    for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                        b[i] = lookup[(x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4)];
                    }
                    break;
                case Layout::Indexed8:
                    for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                        b[i] = lookup[row[x]];
                    }
                    break;
                case Layout::Masked16:
                    for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                        const std::uint32_t v = LoadU16(row + 2 * x);
                        b[i] = lookup.empty() ? test.Bit(image.red.Expand(v), image.green.Expand(v),
                                                         image.blue.Expand(v))
                                              : lookup[v];
                    }
                    break;
                case Layout::Bgr24:
                    for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                        const std::uint8_t* p = row + 3 * x;
                        b[i] = test.Bit(p[2], p[1], p[0]);
                    }
                    break;
                case Layout::Masked32:
                    if (standard32) {
                        for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                            const std::uint8_t* p = row + 4 * x;
                            b[i] = test.Bit(p[2], p[1], p[0]);
                        }
                    } else {
                        for (std::size_t i = 0, x = start; i < count; ++i, ++x) {
                            const std::uint32_t v = LoadU32(row + 4 * x);
                            b[i] = test.Bit(image.red.Expand(v), image.green.Expand(v),
                                            image.blue.Expand(v));
                        }
                    }
                    break;
            }
            PackRow(b, count, result->Row(y) + start / 8);
        }
    }
    return result;
}

}  // namespace vcl::detail
