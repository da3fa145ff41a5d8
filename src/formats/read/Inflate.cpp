/*
 * Decodes a raw deflate stream into a vector, never growing it beyond the size the caller expects.
 * Inflater reads one block after another: a stored block is copied, while the other two kinds
 * first build their Huffman tables and then share one decoding loop. All parts draw from the same
 * Bits object, so the position carries over from header to codes to the next block. Bad data comes
 * back as an empty optional, not an exception.
 */
#include "formats/read/Inflate.h"

#include <array>
#include <memory>

namespace formats {

namespace {

constexpr int kMaxBits = 15;
constexpr std::size_t kTableSize = std::size_t{1} << kMaxBits;
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 32;
constexpr int kEndOfBlock = 256;

// Symbols from 257 up index this table, and the extra bits are added to the base: symbol 266 is
// entry 9, base 13 with one extra bit, so length 13 or 14.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Works like the lengths: distance code 4 has base 5 and one extra bit, so distance 5 or 6.
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of its code-length code. A block may send
// fewer than 19; those left out stay 0, unused.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// Bits least significant first, as deflate packs them. Past the end it
// gives zeros and notes it, so that a stream that ends early is refused.
class Bits {
  public:
    explicit Bits(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // After Fill at least 57 bits are held, more than the 16 that the largest request here needs.
    // Nothing is used up until Drop.
    std::uint32_t Peek(int count) {
        Fill();
        return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
    }
    void Drop(int count) {
        buffer_ >>= count;
        held_ -= count;
    }
    std::uint32_t Take(int count) {
        const std::uint32_t value = Peek(count);
        Drop(count);
        return value;
    }
    // Drops the bits up to the next byte's start.
    void Align() { Drop(held_ % 8); }
    // True once bits beyond the stream's end were used.
    bool Overrun() const { return past_ * 8 > static_cast<std::size_t>(held_); }

  private:
    void Fill() {
        // Stopping above 56 keeps the shift below 64 and the total at 64 bits or fewer, so no byte
        // loses its top bits.
        while (held_ <= 56) {
            // Made-up zero bytes sit above the real ones in the buffer. Peeking into them is
            // normal near the end; they count as used only when fewer bits are held than were made
            // up, which is what Overrun compares.
            const std::uint64_t byte = at_ < bytes_.size() ? bytes_[at_] : (++past_, 0);
            ++at_;
            buffer_ |= byte << held_;
            held_ += 8;
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::size_t past_ = 0;
    std::uint64_t buffer_ = 0;
    int held_ = 0;
};

// A canonical Huffman code as a table of every 15-bit string: the symbol
// it starts with and that code's length (0 for no code).
class Code {
  public:
    // Turns code lengths into the lookup table, replacing any earlier code. False means the
    // lengths describe no possible code, and the table then keeps its old content.
    bool Build(const std::uint8_t* lengths, int symbols) {
        std::array<int, kMaxBits + 1> counts{};
        for (int s = 0; s < symbols; ++s) {
            ++counts[lengths[s]];
        }
        counts[0] = 0;
        // Over-subscribed codes are refused; incomplete ones are allowed
        // (a single distance code is), their missing strings left as no code.
        int left = 1;
        for (int bits = 1; bits <= kMaxBits; ++bits) {
            // Counts the strings still free at each length. Lengths 1, 2, 2 give 2 - 1 = 1, then 2
            // - 2 = 0, a full code; a third code of length 2 would give -1.
            left = left * 2 - counts[bits];
            if (left < 0) {
                return false;
            }
        }
        // The first code of each length. Lengths 2, 1, 2 give next[1] = 0 and next[2] = 2, so the
        // symbols get 10, 0 and 11. The extra element takes the write at bits + 1 = 16.
        std::array<std::uint32_t, kMaxBits + 2> next{};
        for (int bits = 1; bits <= kMaxBits; ++bits) {
            next[bits + 1] = (next[bits] + static_cast<std::uint32_t>(counts[bits])) << 1;
        }
        table_.fill(0);
        for (int s = 0; s < symbols; ++s) {
            const int bits = lengths[s];
            if (bits == 0) {
                continue;
            }
            const std::uint32_t code = next[bits]++;
            // Codes are sent from their top bit but Bits puts the first bit lowest, so the index
            // is the code reversed: 110 becomes 011.
            std::uint32_t reversed = 0;
            for (int b = 0; b < bits; ++b) {
                reversed |= (code >> b & 1) << (bits - 1 - b);
            }
            // The length fits the low four bits as it is at most 15; the largest symbol, 287,
            // leaves the entry well within 16 bits.
            const auto entry = static_cast<std::uint16_t>(s << 4 | bits);
            // Whatever bits follow the code must find the same symbol, so every index with these
            // low bits is filled: for 2 bits with reversed value 1, entries 1, 5, 9 and so on.
            for (std::uint32_t i = reversed; i < kTableSize; i += std::uint32_t{1} << bits) {
                table_[i] = entry;
            }
        }
        return true;
    }

    // The next symbol, or -1 for a string of no code.
    int Decode(Bits& bits) const {
        // Looks at 15 bits however short the code is, then drops only the code's own length,
        // leaving the rest for the next read.
        const std::uint16_t entry = table_[bits.Peek(kMaxBits)];
        const int length = entry & 15;
        if (length == 0) {
            return -1;
        }
        bits.Drop(length);
        return entry >> 4;
    }

  private:
    std::array<std::uint16_t, kTableSize> table_{};
};

class Inflater {
  public:
    Inflater(std::span<const std::uint8_t> packed, std::size_t expected)
        : bits_(packed), expected_(expected) {
        out_.reserve(expected);
    }

    // Once a block fails, the output so far is thrown away. The overrun test after each block also
    // catches stored data and final codes that ran into the made-up zeros.
    std::optional<std::vector<std::uint8_t>> Run() {
        bool last = false;
        while (!last) {
            last = bits_.Take(1) != 0;
            const std::uint32_t type = bits_.Take(2);
            bool ok = false;
            if (type == 0) {
                ok = Stored();
            } else if (type == 1) {
                ok = Fixed() && Codes();
            } else if (type == 2) {
                ok = Dynamic() && Codes();
            }
            if (!ok || bits_.Overrun()) {
                return std::nullopt;
            }
        }
        return std::move(out_);
    }

  private:
    bool Stored() {
        // Stored data starts on a byte boundary, so the rest of the byte holding the block header
        // is skipped.
        bits_.Align();
        const std::uint32_t length = bits_.Take(16);
        const std::uint32_t check = bits_.Take(16);
        // The second number must be the first with all bits flipped. Output never exceeds
        // expected_, so the subtraction cannot wrap.
        if ((length ^ 0xFFFF) != check || length > expected_ - out_.size()) {
            return false;
        }
        for (std::uint32_t i = 0; i < length; ++i) {
            out_.push_back(static_cast<std::uint8_t>(bits_.Take(8)));
        }
        return true;
    }

    bool Fixed() {
        std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> lengths{};
        for (int s = 0; s < kLiteralCodes; ++s) {
            // The code fixed by the format. Symbols 286 and 287 take part only to complete the
            // code; Codes refuses them if they appear.
            lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        }
        for (int s = 0; s < kDistanceCodes; ++s) {
            lengths[static_cast<std::size_t>(kLiteralCodes + s)] = 5;
        }
        return literals_.Build(lengths.data(), kLiteralCodes) &&
               distances_.Build(lengths.data() + kLiteralCodes, kDistanceCodes);
    }

    bool Dynamic() {
        const int literals = static_cast<int>(bits_.Take(5)) + 257;
        const int distances = static_cast<int>(bits_.Take(5)) + 1;
        const int codeLengths = static_cast<int>(bits_.Take(4)) + 4;
        // The five-bit fields could reach 288 and 32, more than the symbols that have a meaning.
        if (literals > 286 || distances > 30) {
            return false;
        }
        std::array<std::uint8_t, 19> lengthsOfLengths{};
        for (int i = 0; i < codeLengths; ++i) {
            lengthsOfLengths[kCodeLengthOrder[static_cast<std::size_t>(i)]] =
                static_cast<std::uint8_t>(bits_.Take(3));
        }
        if (!lengthCode_.Build(lengthsOfLengths.data(), 19)) {
            return false;
        }
        // Literal and distance lengths form one sequence, and a repeat may run from the first into
        // the second, so they are split only once all are read.
        std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> lengths{};
        const int total = literals + distances;
        for (int at = 0; at < total;) {
            const int symbol = lengthCode_.Decode(bits_);
            if (symbol < 0 || bits_.Overrun()) {
                return false;
            }
            if (symbol < 16) {
                lengths[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            // 16 repeats the length before it and so cannot come first. 17 and 18 write runs of
            // zeros, 3 to 10 and 11 to 138 long.
            if (symbol == 16) {
                if (at == 0) {
                    return false;
                }
                value = lengths[static_cast<std::size_t>(at - 1)];
                repeat = 3 + static_cast<int>(bits_.Take(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(bits_.Take(3));
            } else {
                repeat = 11 + static_cast<int>(bits_.Take(7));
            }
            // Tested before writing, so a run can neither pass the announced total nor the array.
            if (at + repeat > total) {
                return false;
            }
            while (repeat-- > 0) {
                lengths[static_cast<std::size_t>(at++)] = value;
            }
        }
        // Without an end-of-block code the block could never finish properly.
        if (lengths[kEndOfBlock] == 0) {
            return false;
        }
        return literals_.Build(lengths.data(), literals) &&
               distances_.Build(lengths.data() + literals, distances);
    }

    bool Codes() {
        for (;;) {
            // Runs until the end-of-block symbol. Every other turn adds output or fails, so
            // expected_ also bounds the loop.
            const int symbol = literals_.Decode(bits_);
            if (symbol < 0 || bits_.Overrun()) {
                return false;
            }
            if (symbol < kEndOfBlock) {
                if (out_.size() >= expected_) {
                    return false;
                }
                out_.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == kEndOfBlock) {
                return true;
            }
            const auto lengthCode = static_cast<std::size_t>(symbol - 257);
            if (lengthCode >= kLengthBase.size()) {
                return false;
            }
            const std::size_t length =
                kLengthBase[lengthCode] + bits_.Take(kLengthExtra[lengthCode]);
            const int distanceCode = distances_.Decode(bits_);
            if (distanceCode < 0 ||
                static_cast<std::size_t>(distanceCode) >= kDistanceBase.size()) {
                return false;
            }
            const auto d = static_cast<std::size_t>(distanceCode);
            const std::size_t distance = kDistanceBase[d] + bits_.Take(kDistanceExtra[d]);
            // A match may not reach back before the first output byte, nor write beyond the
            // expected size.
            if (distance > out_.size() || length > expected_ - out_.size()) {
                return false;
            }
            const std::size_t from = out_.size() - distance;
            // Copied byte by byte because source and target may overlap: distance 1 and length 5
            // repeat the last byte five times, reading bytes this loop has just written.
            for (std::size_t i = 0; i < length; ++i) {
                out_.push_back(out_[from + i]);
            }
        }
    }

    Bits bits_;
    std::size_t expected_;
    std::vector<std::uint8_t> out_;
    // Used only while Dynamic reads the other two codes' lengths; literals_ and distances_ are
    // rebuilt for each compressed block.
    Code lengthCode_;
    Code literals_;
    Code distances_;
};

}  // namespace

// The size is an upper limit, not a promise: a stream that ends sooner gives a shorter vector, so
// a caller that needs the exact size has to compare it, as Gunzip does.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> packed,
                                                 std::size_t expected) {
    // The tables are large: kept off the stack.
    auto inflater = std::make_unique<Inflater>(packed, expected);
    return inflater->Run();
}

}  // namespace formats
