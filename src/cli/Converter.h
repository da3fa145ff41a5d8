// One input file to its pictures: the window's pipeline when no option is
// given, the option pipeline otherwise. Kinds the window does not read (PNG,
// JPEG, GIF through Qt, PBM through our own reader, raw bytes) join either
// pipeline as plain pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Layouts.h"
#include "cli/MonoImage.h"
#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"

namespace cli {

enum class InputKind {
    ScreenFile,        // extension exactly ".bit"
    VuxWriterPicture,  // everything else goes to the window's picture loader...
    QtPicture,         // ...except png, jpg, jpeg, gif (any letter case)
    Pbm,               // ...and pbm
};

InputKind KindOf(const std::string& path);
// The Qt reader's format for a QtPicture name: "png", "jpeg" or "gif".
std::string QtFormatOf(const std::string& path);

struct Conversion {
    std::vector<MonoImage> pictures;    // one, or one per frame of an animated GIF
    std::vector<std::string> warnings;  // things the window would have said
};

// Raises vcl::Exception with the text to report when the file cannot be read.
// With a raw layout, a name of no known kind is read as raw bytes in it.
Conversion ConvertFile(const std::string& path, const RenderOptions& options,
                       const std::optional<Layout>& raw = std::nullopt);

// The file's frames as plain pixels, before any reduction (a screen file as
// black and white; an icon or metafile as the window's empty bitmap).
std::vector<RgbImage> LoadPixels(const std::string& path, std::vector<std::string>* warnings);

}  // namespace cli
