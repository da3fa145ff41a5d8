// Portable bitmaps (PBM): the plain (P1) and raw (P4) forms, 1 = black.
#include <cctype>
#include <cstddef>

#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr auto kFormat = PictureFormat::Pbm;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Sides are read up to this and no further, so the product of two cannot
// wrap; anything near it is far beyond the pixel limit anyway.
constexpr std::uint64_t kLargestSide = 0xFFFFFFFFu;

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
    // A side of the picture: digits, their value kept at kLargestSide.
    std::uint64_t Number() {
        SkipSpace();
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (at_ < bytes_.size() && std::isdigit(bytes_[at_]) != 0) {
            value = std::min(value * 10 + (bytes_[at_++] - '0'), kLargestSide);
            ++digits;
        }
        if (digits == 0) {
            ImportNotValid(kFormat);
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

void ReadRaw(const std::vector<std::uint8_t>& file, Scanner& scan, render::RgbImage& image) {
    // Exactly one whitespace byte separates the header from the pixels.
    if (scan.AtEnd() || std::isspace(scan.Next()) == 0) {
        ImportNotValid(kFormat);
    }
    const auto stride = static_cast<std::size_t>((image.width + 7) / 8);
    const std::size_t start = scan.Position();
    if (file.size() - start < stride * static_cast<std::size_t>(image.height)) {
        vcl::Raise(vcl::ReaderFault::Short);
    }
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = file.data() + start + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < image.width; ++x) {
            const bool black = ((row[x / 8] >> (7 - x % 8)) & 1u) != 0;
            image.At(x, y) = black ? kBlack : kWhite;
        }
    }
}

void ReadPlain(Scanner& scan, render::RgbImage& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            scan.SkipSpace();
            if (scan.AtEnd()) {
                vcl::Raise(vcl::ReaderFault::Short);
            }
            const std::uint8_t c = scan.Next();
            if (c != '0' && c != '1') {
                ImportNotValid(kFormat);
            }
            image.At(x, y) = c == '1' ? kBlack : kWhite;
        }
    }
}

}  // namespace

void ImportPbm(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    if (file.size() < 2 || file[0] != 'P' || (file[1] != '1' && file[1] != '4')) {
        ImportNotValid(kFormat);
    }
    const bool raw = file[1] == '4';
    Scanner scan(file);
    scan.Next();
    scan.Next();
    const std::uint64_t width = scan.Number();
    const std::uint64_t height = scan.Number();
    CheckImportSize(width, height, limits, kFormat);
    render::RgbImage image(static_cast<int>(width), static_cast<int>(height));
    if (raw) {
        ReadRaw(file, scan, image);
    } else {
        ReadPlain(scan, image);
    }
    sink(image, std::nullopt);
}

}  // namespace formats
