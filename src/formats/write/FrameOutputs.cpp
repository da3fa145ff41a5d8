/*
 * Packs all frames of a sequence into the bytes of one file. WriteFramesOutput first checks that
 * the frames agree in size, then hands them to the GIF writer, the frames file writer or CSource,
 * according to the format. The ways differ in how they treat times when only some frames have one.
 */
#include "formats/write/FrameOutputs.h"

#include <algorithm>
#include <stdexcept>

#include "formats/write/FramesFileWriter.h"
#include "formats/write/GifWriter.h"

namespace formats {

namespace {

// Compares each image with the first and reports the first that differs. An empty list passes, as
// front() is reached only inside the loop.
void CheckOneSize(const std::vector<NamedImage>& images) {
    for (const NamedImage& image : images) {
        const render::MonoImage& first = images.front().picture;
        if (image.picture.width != first.width || image.picture.height != first.height) {
            throw std::invalid_argument(
                "the frames are of different sizes (" + std::to_string(first.width) + " x " +
                std::to_string(first.height) + " and " + std::to_string(image.picture.width) +
                " x " + std::to_string(image.picture.height) + "); give them one with --size");
        }
    }
}

// The images' durations for a GIF: each one's own, kGifUntimedFrame for
// one that has none; none at all when no image has one.
std::vector<int> GifDurations(const std::vector<NamedImage>& images) {
    // Ends up empty or with one entry per image: times of 100 and none become 100 and
    // kGifUntimedFrame.
    std::vector<int> durations;
    if (std::none_of(images.begin(), images.end(),
                     [](const NamedImage& image) { return image.duration.has_value(); })) {
        return durations;
    }
    for (const NamedImage& image : images) {
        durations.push_back(image.duration.value_or(kGifUntimedFrame));
    }
    return durations;
}

}  // namespace

std::string FrameImageName(const std::string& base, std::size_t index, std::size_t count) {
    // With a count of 3, index 0 gives base_0.
    return count > 1 ? base + "_" + std::to_string(index) : base;
}

std::vector<std::uint8_t> WriteFramesOutput(const std::vector<NamedImage>& images,
                                            ExportFormat format, const std::string& name,
                                            const Layout& layout, const CFormat& cFormat) {
    CheckOneSize(images);
    if (format == ExportFormat::Gif) {
        std::vector<render::MonoImage> pictures;
        for (const NamedImage& image : images) {
            pictures.push_back(image.picture);
        }
        return WriteGif(pictures, GifDurations(images));
    }
    if (format == ExportFormat::Bin) {
        FramesFile frames;
        frames.layout = layout;
        frames.compression = cFormat.compression;
        // True only if every image has a duration, which the dereference below relies on. Unlike
        // in a GIF, a partly timed sequence is written without any times.
        const bool timed = TimedSequence(images);
        for (const NamedImage& image : images) {
            frames.images.push_back(Pack(image.picture, layout));
            if (timed) {
                frames.durations.push_back(*image.duration);
            }
        }
        return WriteFramesFile(frames);
    }
    // Every format other than GIF and bin ends here, so callers must pass only those HoldsFrames
    // accepts.
    const std::string source = CSource(images, name, layout, cFormat);
    return {source.begin(), source.end()};
}

}  // namespace formats
