/*
 * Converts between PBM bytes and pixel images. Reading checks the signature, takes width and
 * height through a scanner that skips whitespace and comments, and refuses oversized pictures
 * before allocating. The pixels then follow one of two paths: packed bits addressed directly by
 * row, or text digits taken one by one from the same scanner. Writing produces only the packed
 * form.
 */
#include "cli/Pbm.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "cli/Layouts.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"

namespace cli {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Larger sides are refused before anything is allocated.
constexpr long kMaxSide = 1 << 16;

[[noreturn]] void NotValid() {
    throw vcl::EInvalidGraphic("PBM image is not valid");
}

// A forward-only cursor over the file. It keeps a reference, so the bytes must outlive it. Next
// does not test for the end; callers make sure a byte is left first.
class Scanner {
  public:
    explicit Scanner(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Skips whitespace and comments (from '#' to the end of the line).
    void SkipSpace() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') {
                    ++at_;
                }
            } else if (std::isspace(bytes_[at_]) != 0) {
                ++at_;
            } else {
                return;
            }
        }
    }
    long Number() {
        SkipSpace();
        long value = 0;
        std::size_t digits = 0;
        while (at_ < bytes_.size() && std::isdigit(bytes_[at_]) != 0) {
            value = value * 10 + (bytes_[at_++] - '0');
            // Testing after every digit keeps value small however long the digit run is: it never
            // exceeds 65536 * 10 + 9 before being refused. A side of exactly 65536 still passes
            // here.
            if (value > kMaxSide) {
                NotValid();
            }
            ++digits;
        }
        if (digits == 0) {
            NotValid();
        }
        return value;
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::uint8_t Next() { return bytes_[at_++]; }
    std::size_t Position() const { return at_; }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

render::RgbImage ReadPbm(const std::vector<std::uint8_t>& file) {
    if (file.size() < 2 || file[0] != 'P' || (file[1] != '1' && file[1] != '4')) {
        NotValid();
    }
    const bool raw = file[1] == '4';
    Scanner scan(file);
    scan.Next();
    scan.Next();
    const long width = scan.Number();
    const long height = scan.Number();
    // The product is taken in 64 bits: two sides of 65536 at four bytes a pixel need 2^34, too
    // much for 32 bits.
    if (width <= 0 || height <= 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 >
            vcl::limits::kMaxPixelBytes) {
        NotValid();
    }
    render::RgbImage image(static_cast<int>(width), static_cast<int>(height));
    if (raw) {
        // Exactly one whitespace byte separates the header from the pixels.
        if (scan.AtEnd() || std::isspace(scan.Next()) == 0) {
            NotValid();
        }
        // Each row starts on a fresh byte, so a width of 10 takes 2 bytes and the last 6 bits are
        // padding.
        const auto stride = static_cast<std::size_t>((width + 7) / 8);
        const std::size_t start = scan.Position();
        if (file.size() - start < stride * static_cast<std::size_t>(height)) {
            throw vcl::EReadError("Stream read error");
        }
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* row = file.data() + start + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < image.width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                const bool black = ((row[x / 8] >> (7 - x % 8)) & 1u) != 0;
                image.At(x, y) = black ? kBlack : kWhite;
            }
        }
        return image;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Digits may be run together or spaced out, since one byte is taken per pixel;
            // comments between them are skipped too.
            scan.SkipSpace();
            if (scan.AtEnd()) {
                throw vcl::EReadError("Stream read error");
            }
            const std::uint8_t c = scan.Next();
            if (c != '0' && c != '1') {
                NotValid();
            }
            image.At(x, y) = c == '1' ? kBlack : kWhite;
        }
    }
    return image;
}

std::vector<std::uint8_t> WritePbm(const render::MonoImage& picture) {
    // The last line feed is the single whitespace byte that ReadPbm expects before the pixels.
    const std::string header =
        "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    const Layout rows{
        .width = picture.width, .height = picture.height, .packing = Packing::RowsMsb};
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const std::vector<std::uint8_t> body = Pack(picture, rows);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace cli
