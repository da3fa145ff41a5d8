#include "PngReader.h"

#include <array>
#include <fstream>
#include <iterator>

namespace {

// Bit reader and canonical Huffman decoding after the layout of RFC 1951.
class BitStream {
  public:
    BitStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Bits(int count, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= size_ * 8) {
                return false;
            }
            out |= static_cast<std::uint32_t>((data_[pos_ / 8] >> (pos_ % 8)) & 1u) << i;
            ++pos_;
        }
        return true;
    }
    void AlignToByte() { pos_ = (pos_ + 7) / 8 * 8; }
    std::size_t BytePos() const { return pos_ / 8; }
    void SkipBytes(std::size_t n) { pos_ += n * 8; }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct Huffman {
    std::array<std::uint16_t, 16> counts{};
    std::vector<std::uint16_t> symbols;

    bool Build(const std::uint8_t* lengths, int n) {
        counts.fill(0);
        for (int i = 0; i < n; ++i) {
            ++counts[lengths[i]];
        }
        std::array<std::uint16_t, 16> offsets{};
        for (int len = 1; len < 15; ++len) {
            offsets[static_cast<std::size_t>(len + 1)] = static_cast<std::uint16_t>(
                offsets[static_cast<std::size_t>(len)] + counts[static_cast<std::size_t>(len)]);
        }
        symbols.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            if (lengths[i] != 0) {
                symbols[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
            }
        }
        return true;
    }
    bool Decode(BitStream& in, int& symbol) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (std::size_t len = 1; len < 16; ++len) {
            std::uint32_t bit = 0;
            if (!in.Bits(1, bit)) {
                return false;
            }
            code |= static_cast<int>(bit);
            const int count = counts[len];
            if (code - count < first) {
                symbol = symbols[static_cast<std::size_t>(index + (code - first))];
                return true;
            }
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return false;
    }
};

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint16_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint16_t, 30> kDistExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                      4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool Codes(BitStream& in, std::vector<std::uint8_t>& out, const Huffman& lit, const Huffman& dist) {
    for (;;) {
        int symbol = 0;
        if (!lit.Decode(in, symbol)) {
            return false;
        }
        if (symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) {
            return true;
        }
        symbol -= 257;
        if (symbol >= 29) {
            return false;
        }
        std::uint32_t extra = 0;
        if (!in.Bits(kLengthExtra[static_cast<std::size_t>(symbol)], extra)) {
            return false;
        }
        const std::size_t length = kLengthBase[static_cast<std::size_t>(symbol)] + extra;
        int d = 0;
        if (!dist.Decode(in, d) || d >= 30 ||
            !in.Bits(kDistExtra[static_cast<std::size_t>(d)], extra)) {
            return false;
        }
        const std::size_t distance = kDistBase[static_cast<std::size_t>(d)] + extra;
        if (distance > out.size()) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            out.push_back(out[out.size() - distance]);
        }
    }
}

bool Dynamic(BitStream& in, std::vector<std::uint8_t>& out) {
    std::uint32_t nlen = 0;
    std::uint32_t ndist = 0;
    std::uint32_t ncode = 0;
    if (!in.Bits(5, nlen) || !in.Bits(5, ndist) || !in.Bits(4, ncode)) {
        return false;
    }
    nlen += 257;
    ndist += 1;
    ncode += 4;
    static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 320> lengths{};
    for (std::uint32_t i = 0; i < ncode; ++i) {
        std::uint32_t v = 0;
        if (!in.Bits(3, v)) {
            return false;
        }
        lengths[static_cast<std::size_t>(kOrder[i])] = static_cast<std::uint8_t>(v);
    }
    Huffman lencode;
    lencode.Build(lengths.data(), 19);
    std::uint32_t index = 0;
    while (index < nlen + ndist) {
        int symbol = 0;
        if (!lencode.Decode(in, symbol)) {
            return false;
        }
        if (symbol < 16) {
            lengths[index++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        std::uint32_t repeat = 0;
        if (symbol == 16) {
            if (index == 0 || !in.Bits(2, repeat)) {
                return false;
            }
            value = lengths[index - 1];
            repeat += 3;
        } else if (symbol == 17) {
            if (!in.Bits(3, repeat)) {
                return false;
            }
            repeat += 3;
        } else {
            if (!in.Bits(7, repeat)) {
                return false;
            }
            repeat += 11;
        }
        if (index + repeat > nlen + ndist) {
            return false;
        }
        while (repeat-- > 0) {
            lengths[index++] = value;
        }
    }
    Huffman lit;
    Huffman dist;
    lit.Build(lengths.data(), static_cast<int>(nlen));
    dist.Build(lengths.data() + nlen, static_cast<int>(ndist));
    return Codes(in, out, lit, dist);
}

bool Fixed(BitStream& in, std::vector<std::uint8_t>& out) {
    std::array<std::uint8_t, 320> lengths{};
    for (int i = 0; i < 288; ++i) {
        lengths[static_cast<std::size_t>(i)] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    }
    Huffman lit;
    lit.Build(lengths.data(), 288);
    std::array<std::uint8_t, 30> d{};
    d.fill(5);
    Huffman dist;
    dist.Build(d.data(), 30);
    return Codes(in, out, lit, dist);
}

std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate(const std::uint8_t* data, std::size_t size) {
    BitStream in(data, size);
    std::vector<std::uint8_t> out;
    std::uint32_t last = 0;
    do {
        std::uint32_t type = 0;
        if (!in.Bits(1, last) || !in.Bits(2, type)) {
            return std::nullopt;
        }
        bool ok = false;
        if (type == 0) {
            in.AlignToByte();
            const std::size_t at = in.BytePos();
            if (at + 4 > size) {
                return std::nullopt;
            }
            const std::size_t len = data[at] | (data[at + 1] << 8);
            if (at + 4 + len > size) {
                return std::nullopt;
            }
            out.insert(out.end(), data + at + 4, data + at + 4 + len);
            in.SkipBytes(4 + len);
            ok = true;
        } else if (type == 1) {
            ok = Fixed(in, out);
        } else if (type == 2) {
            ok = Dynamic(in, out);
        }
        if (!ok) {
            return std::nullopt;
        }
    } while (!last);
    return out;
}

std::optional<PngImage> ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return std::nullopt;
    }
    PngImage image;
    int depth = 0;
    int colourType = 0;
    std::vector<vcl::TColor> palette;
    std::vector<std::uint8_t> paletteAlpha;
    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = Be32(&bytes[at]);
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* body = &bytes[at + 8];
        if (at + 12 + length > bytes.size()) {
            return std::nullopt;
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(Be32(body));
            image.height = static_cast<int>(Be32(body + 4));
            depth = body[8];
            colourType = body[9];
            if (body[12] != 0) {
                return std::nullopt;  // interlaced
            }
        } else if (type == "PLTE") {
            for (std::uint32_t i = 0; i + 3 <= length; i += 3) {
                palette.push_back(vcl::RGB(body[i], body[i + 1], body[i + 2]));
            }
        } else if (type == "tRNS" && colourType == 3) {
            paletteAlpha.assign(body, body + length);
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), body, body + length);
        }
        at += 12 + length;
    }
    if (compressed.size() < 2) {
        return std::nullopt;
    }
    // Skip the two-byte zlib header.
    const auto raw = Inflate(compressed.data() + 2, compressed.size() - 2);
    if (!raw) {
        return std::nullopt;
    }
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : colourType == 4 ? 2 : 1;
    const std::size_t bitsPerPixel = static_cast<std::size_t>(channels * depth);
    const std::size_t stride = (static_cast<std::size_t>(image.width) * bitsPerPixel + 7) / 8;
    const std::size_t bpp = std::max<std::size_t>(1, bitsPerPixel / 8);
    if (raw->size() < (stride + 1) * static_cast<std::size_t>(image.height)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> prev(stride, 0);
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw->data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= bpp ? prev[i - bpp] : 0;
            int v = line[1 + i];
            if (filter == 1) {
                v += a;
            } else if (filter == 2) {
                v += b;
            } else if (filter == 3) {
                v += (a + b) / 2;
            } else if (filter == 4) {
                v += Paeth(a, b, c);
            }
            row[i] = static_cast<std::uint8_t>(v);
        }
        for (int x = 0; x < image.width; ++x) {
            auto sample = [&](int channel) -> std::uint32_t {
                const std::size_t bit =
                    (static_cast<std::size_t>(x) * static_cast<std::size_t>(channels) +
                     static_cast<std::size_t>(channel)) *
                    static_cast<std::size_t>(depth);
                if (depth == 16) {
                    return static_cast<std::uint32_t>(row[bit / 8] << 8 | row[bit / 8 + 1]);
                }
                if (depth == 8) {
                    return row[bit / 8];
                }
                return (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) &
                       ((1u << depth) - 1);
            };
            // Samples scaled to 8 bits the way PNG defines it.
            auto level = [&](std::uint32_t v) {
                const std::uint32_t max = (1u << depth) - 1;
                return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
            };
            vcl::TColor colour = 0;
            std::uint8_t alpha = 255;
            if (colourType == 3) {
                const std::uint32_t index = sample(0);
                colour = index < palette.size() ? palette[index] : vcl::clBlack;
                alpha = index < paletteAlpha.size() ? paletteAlpha[index] : 255;
            } else if (colourType == 0 || colourType == 4) {
                const std::uint8_t g = level(sample(0));
                colour = vcl::RGB(g, g, g);
                alpha = colourType == 4 ? level(sample(1)) : 255;
            } else {
                colour = vcl::RGB(level(sample(0)), level(sample(1)), level(sample(2)));
                alpha = colourType == 6 ? level(sample(3)) : 255;
            }
            image.pixels.push_back(colour);
            image.alpha.push_back(alpha);
        }
        prev = row;
    }
    return image;
}
