// The run-length decoder and the 8-bit reduction against plain per-pixel
// models, on pictures wide and tall enough for their block paths: random
// streams (hostile ones included) and random palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/Reduction.h"
#include "vcl/graphics/RleDecoder.h"

using namespace vcl;
using namespace vcl::detail;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Decodes a pixel at a time, from the rules alone: skipped pixels and row
// padding are 0, pixels past a row end are dropped, a move past the last row
// or data ending inside an escape ends decoding.
Bytes ModelDecode(const Bytes& data, RleKind kind, std::size_t width, std::size_t height,
                  std::size_t stride) {
    Bytes out(stride * height, 0);
    std::size_t x = 0;
    std::size_t y = 0;
    auto put = [&](std::uint8_t v) {
        if (x < width) {
            out[y * stride + x++] = v;
        }
    };
    const bool rle4 = kind == RleKind::Rle4;
    std::size_t i = 0;
    while (y < height && i + 2 <= data.size()) {
        const std::size_t count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (std::size_t k = 0; k < count; ++k) {
                put(!rle4 ? value : (k % 2 == 0) ? value >> 4 : value & 0x0F);
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 2 > data.size()) {
                break;
            }
            x = std::min(x + data[i], width);
            y += data[i + 1];
            i += 2;
        } else {
            const std::size_t bytes = rle4 ? (value + 1u) / 2u : value;
            bool cut = false;
            for (std::size_t k = 0; k < value; ++k) {
                const std::size_t at = i + (rle4 ? k / 2 : k);
                if (at >= data.size()) {
                    cut = true;
                    break;
                }
                put(!rle4 ? data[at] : (k % 2 == 0) ? data[at] >> 4 : data[at] & 0x0F);
            }
            if (cut) {
                break;
            }
            i += bytes + (bytes & 1u);
        }
    }
    return out;
}

// A stream of mostly short runs and absolute runs, with ends of line,
// deltas (some far), and now and then an end of bitmap or a cut.
Bytes RandomStream(std::mt19937& random, std::size_t width) {
    auto pick = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    Bytes data;
    const unsigned items = 20 + pick(400);
    for (unsigned n = 0; n < items; ++n) {
        const unsigned kind = pick(100);
        if (kind < 60) {
            data.push_back(static_cast<std::uint8_t>(pick(8) == 0 ? 1 + pick(255) : 1 + pick(17)));
            data.push_back(static_cast<std::uint8_t>(random()));
        } else if (kind < 75) {
            const unsigned length = pick(4) == 0 ? 3 + pick(253) : 3 + pick(18);
            data.insert(data.end(), {0, static_cast<std::uint8_t>(length)});
            for (unsigned k = 0; k < length + (length & 1u); ++k) {
                data.push_back(static_cast<std::uint8_t>(random()));
            }
        } else if (kind < 90) {
            data.insert(data.end(), {0, 0});
        } else if (kind < 98) {
            const auto dx = static_cast<std::uint8_t>(pick(4) == 0 ? pick(256) : pick(width + 2));
            data.insert(data.end(), {0, 2, dx, static_cast<std::uint8_t>(pick(3))});
        } else {
            data.insert(data.end(), {0, 1});
        }
    }
    if (pick(4) == 0) {
        data.resize(pick(static_cast<unsigned>(data.size()) + 1));
    }
    return data;
}

TEST(RleDecoder, MatchesThePixelModelOnRandomStreams) {
    std::mt19937 random(20240611);
    struct Shape {
        std::size_t width, height, stride;
    };
    const Shape shapes[] = {{1, 1, 1},   {3, 2, 3},   {15, 3, 15}, {16, 4, 16},
                            {17, 5, 17}, {40, 9, 40}, {33, 6, 36}, {300, 3, 300}};
    for (const Shape& shape : shapes) {
        for (const RleKind kind : {RleKind::Rle8, RleKind::Rle4}) {
            for (int round = 0; round < 300; ++round) {
                const Bytes data = RandomStream(random, shape.width);
                // Exactly the image's bytes, cleared as the reader
                // allocates them: the decoder writes nothing past them.
                Bytes out(shape.stride * shape.height, 0);
                DecodeRle(data, kind, static_cast<int>(shape.width), static_cast<int>(shape.height),
                          out.data(), shape.stride);
                ASSERT_EQ(out, ModelDecode(data, kind, shape.width, shape.height, shape.stride))
                    << "width " << shape.width << ", height " << shape.height << ", round " << round
                    << (kind == RleKind::Rle8 ? ", RLE8" : ", RLE4");
            }
        }
    }
}

TEST(RleDecoder, ShortRunsUpToTheLastPixel) {
    // Runs of every length from 1 to 17 ending exactly at the end of the
    // image, where a block store would overrun, and at the end of each row.
    for (std::size_t length = 1; length <= 17; ++length) {
        SCOPED_TRACE(length);
        const std::size_t width = 3 * length;
        Bytes data;
        for (int row = 0; row < 2; ++row) {
            for (std::uint8_t v : {7, 8, 9}) {
                data.insert(data.end(), {static_cast<std::uint8_t>(length), v});
            }
            data.insert(data.end(), {0, 0});
        }
        Bytes out(width * 2, 0);
        DecodeRle(data, RleKind::Rle8, static_cast<int>(width), 2, out.data(), width);
        EXPECT_EQ(out, ModelDecode(data, RleKind::Rle8, width, 2, width));
        EXPECT_EQ(out.back(), 9);
    }
}

// The one bit of a colour: set when it is nearer the second colour.
bool NearerSecond(TColor c, const TwoColours& two) {
    return ColourDistance(c, two.second) < ColourDistance(c, two.first);
}

TEST(Reduction, EightBitPixelsTakeTheNearerColour) {
    std::mt19937 random(7);
    for (const int width : {1, 7, 8, 9, 16, 23, 64, 101}) {
        for (const TBitmapStorage storage :
             {TBitmapStorage::DeviceDependent, TBitmapStorage::DeviceIndependent}) {
            SCOPED_TRACE(width);
            BitmapImage image;
            image.storage = storage;
            image.width = width;
            image.height = 3;
            image.bitCount = 8;
            image.layout = Layout::Indexed8;
            image.stride = static_cast<std::size_t>(RowBytes(static_cast<std::uint64_t>(width), 8));
            image.bottomUp = true;
            // A table of 200 random colours: indices past it read as black.
            for (int i = 0; i < 200; ++i) {
                image.colorTable.push_back(static_cast<TColor>(random() & 0xFFFFFF));
            }
            image.palette = image.colorTable;
            image.bits.Allocate(image.stride * 3);
            for (std::size_t i = 0; i < image.bits.Size(); ++i) {
                image.bits.Data()[i] = static_cast<std::uint8_t>(random());
            }
            const TwoColours two = ReductionColours(image);
            const auto reduced = ReduceToOneBit(image);
            ASSERT_EQ(reduced->width, width);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x) {
                    const TColor expected =
                        NearerSecond(image.GetPixel(x, y), two) ? two.second : two.first;
                    ASSERT_EQ(reduced->GetPixel(x, y), expected) << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
