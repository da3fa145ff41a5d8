#include "formats/FrameCodec.h"

#include <algorithm>

namespace formats {

namespace {

constexpr std::size_t kMaxSkip = 0x80;
constexpr std::size_t kMinRun = 2;
constexpr std::size_t kMaxRun = 0x40 + kMinRun - 1;
constexpr std::size_t kMaxLiterals = 0x40;
constexpr std::uint8_t kRun = 0x80;
constexpr std::uint8_t kLiterals = 0xC0;

using Bytes = std::vector<std::uint8_t>;

// How many bytes from `at` repeat image[at], at most `most`.
std::size_t RunAt(const Bytes& image, std::size_t at, std::size_t most) {
    std::size_t n = 1;
    while (at + n < image.size() && n < most && image[at + n] == image[at]) {
        ++n;
    }
    return n;
}

// How many bytes from `at` the image keeps from its base, at most `most`.
std::size_t KeptAt(const Bytes& image, const Bytes& base, std::size_t at, std::size_t most) {
    std::size_t n = 0;
    while (at + n < image.size() && n < most && image[at + n] == base[at + n]) {
        ++n;
    }
    return n;
}

// The operations that turn base into image, greedily: skips where they
// agree, runs of three or more equal bytes, literals between. A trailing
// skip is left out.
Bytes Operations(const Bytes& image, const Bytes& base) {
    // Past the last byte that differs from the base, nothing is written.
    std::size_t end = image.size();
    while (end > 0 && image[end - 1] == base[end - 1]) {
        --end;
    }
    Bytes out;
    std::size_t at = 0;
    while (at < end) {
        if (const std::size_t kept = KeptAt(image, base, at, kMaxSkip); kept > 0) {
            out.push_back(static_cast<std::uint8_t>(kept - 1));
            at += kept;
            continue;
        }
        if (const std::size_t run = RunAt(image, at, kMaxRun); run >= 3) {
            out.push_back(static_cast<std::uint8_t>(kRun + run - kMinRun));
            out.push_back(image[at]);
            at += run;
            continue;
        }
        // Literals until a skip of two or a run of three begins.
        std::size_t last = at + 1;
        while (last < end && last - at < kMaxLiterals && KeptAt(image, base, last, 2) < 2 &&
               RunAt(image, last, 3) < 3) {
            ++last;
        }
        out.push_back(static_cast<std::uint8_t>(kLiterals + (last - at) - 1));
        out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(last));
        at = last;
    }
    return out;
}

// Applies one stream's operations to image; false when one reaches past
// the stream or the image.
bool Apply(const std::uint8_t* stream, std::size_t length, Bytes& image) {
    std::size_t at = 0;
    std::size_t pos = 0;
    while (at < length) {
        const std::uint8_t c = stream[at++];
        if (c < kRun) {
            const std::size_t n = std::size_t{c} + 1;
            if (n > image.size() - pos) {
                return false;
            }
            pos += n;
        } else if (c < kLiterals) {
            const std::size_t n = std::size_t{c} - kRun + kMinRun;
            if (at == length || n > image.size() - pos) {
                return false;
            }
            std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(pos), n, stream[at++]);
            pos += n;
        } else {
            const std::size_t n = std::size_t{c} - kLiterals + 1;
            if (n > length - at || n > image.size() - pos) {
                return false;
            }
            std::copy_n(stream + at, n, image.begin() + static_cast<std::ptrdiff_t>(pos));
            at += n;
            pos += n;
        }
    }
    return true;
}

}  // namespace

CompressedImages CompressImages(const std::vector<Bytes>& images, Compression compression) {
    CompressedImages out;
    int chain = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Bytes zeros(images[i].size(), 0);
        Bytes stream = {kKeyImage};
        const Bytes key = Operations(images[i], zeros);
        stream.insert(stream.end(), key.begin(), key.end());
        if (compression == Compression::Delta && i > 0 && chain < kMaxDeltaChain &&
            images[i - 1].size() == images[i].size()) {
            const Bytes delta = Operations(images[i], images[i - 1]);
            if (delta.size() < key.size()) {
                stream = {kDeltaImage};
                stream.insert(stream.end(), delta.begin(), delta.end());
            }
        }
        chain = stream.front() == kDeltaImage ? chain + 1 : 0;
        out.offsets.push_back(static_cast<std::uint32_t>(out.data.size()));
        out.data.insert(out.data.end(), stream.begin(), stream.end());
    }
    out.offsets.push_back(static_cast<std::uint32_t>(out.data.size()));
    return out;
}

std::optional<std::vector<Bytes>> DecompressImages(std::span<const std::uint8_t> data,
                                                   const std::vector<std::uint32_t>& offsets,
                                                   std::size_t imageBytes) {
    if (offsets.empty() || offsets.back() > data.size()) {
        return std::nullopt;
    }
    std::vector<Bytes> images;
    Bytes image(imageBytes, 0);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const std::uint32_t start = offsets[i];
        const std::uint32_t end = offsets[i + 1];
        // Every stream lies within the data and holds its kind at least.
        if (end <= start || end > data.size()) {
            return std::nullopt;
        }
        const std::uint8_t kind = data[start];
        if (kind == kKeyImage) {
            std::fill(image.begin(), image.end(), std::uint8_t{0});
        } else if (kind != kDeltaImage) {
            return std::nullopt;
        }
        if (!Apply(data.data() + start + 1, end - start - 1, image)) {
            return std::nullopt;
        }
        images.push_back(image);
    }
    return images;
}

}  // namespace formats
