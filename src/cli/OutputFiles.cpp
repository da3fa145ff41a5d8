/*
 * Builds the output path of a frame and writes finished bytes through a replacing file. A given
 * output name wins over a folder joined with the input's stem, and a number is added only when
 * there are several frames.
 */
#include "cli/OutputFiles.h"

#include <filesystem>

#include "screen/ReplacingFile.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

std::string Numbered(const fs::path& path, int frame, int frames) {
    // The width comes from the last index, not the count: 1,000 frames end at 999 and keep three
    // digits, 1,001 need four. frame must stay below frames, or the padding count would wrap.
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(frames - 1).size());
    std::string number = std::to_string(frame);
    number.insert(0, digits - number.size(), '0');
    fs::path numbered = path;
    numbered.replace_filename(path.stem().string() + "-" + number + path.extension().string());
    return numbered.string();
}

}  // namespace

std::string Stem(const std::string& path) {
    return fs::path(path).stem().string();
}

std::string OutputPath(const std::string& input, const std::string& output,
                       const std::string& directory, const std::string& extension, int frame,
                       int frames) {
    const fs::path path =
        !output.empty() ? fs::path(output) : fs::path(directory) / (Stem(input) + extension);
    return frames > 1 ? Numbered(path, frame, frames) : path.string();
}

// An empty result means success; otherwise it is the text to show.
std::string WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    screen::ReplacingFile file(path);
    if (!file.IsOpen()) {
        return "Error opening file for write";
    }
    file.Stream().write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
    if (!file.Commit()) {
        return "Error writing file";
    }
    return {};
}

}  // namespace cli
