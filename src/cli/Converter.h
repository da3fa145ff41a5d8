// One input file to its screens: the window's pipeline when no option is
// given, the option pipeline otherwise. Kinds the window does not read (PNG,
// JPEG, GIF through Qt, PBM through our own reader) join either pipeline as
// plain pixels.
#pragma once

#include <string>
#include <vector>

#include "cli/RenderOptions.h"
#include "cli/RgbImage.h"
#include "screen/ScreenFile.h"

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
    std::vector<screen::ScreenBytes> screens;  // one, or one per frame of an animated GIF
    std::vector<std::string> warnings;         // things the window would have said
};

// Raises vcl::Exception with the text to report when the file cannot be read.
Conversion ConvertFile(const std::string& path, const RenderOptions& options);

// The file's frames as plain pixels, before any reduction (a screen file as
// black and white; an icon or metafile as the window's empty bitmap).
std::vector<RgbImage> LoadPixels(const std::string& path, std::vector<std::string>* warnings);

}  // namespace cli
