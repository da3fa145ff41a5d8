/*
 * Maps a file name to a picture class through one table of extensions, each with a factory for an
 * empty graphic. FindFileFormat gives null for an unknown extension, while FileFormatOf builds on
 * it and raises EInvalidGraphic.
 */
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace vcl {

const std::vector<TFileFormat>& TFileFormatsList() {
    // Built on first use and kept for the life of the program.
    static const std::vector<TFileFormat> formats = {
        {"wmf", "Metafiles", [] { return std::unique_ptr<TGraphic>(new TMetafile); }},
        {"emf", "Enhanced Metafiles", [] { return std::unique_ptr<TGraphic>(new TMetafile); }},
        {"ico", "Icons", [] { return std::unique_ptr<TGraphic>(new TIcon); }},
        {"bmp", "Bitmaps", [] { return std::unique_ptr<TGraphic>(new TBitmap); }},
    };
    return formats;
}

namespace {

// The extension as the list keeps it: without its dot.
std::string ExtensionOf(const std::string& fileName) {
    std::string extension = ExtractFileExt(fileName);
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    return extension;
}

}  // namespace

const TFileFormat* FindFileFormat(const std::string& FileName) {
    // The table's keys are lower case, so "Photo.BMP" is looked up as "bmp".
    const std::string key = AnsiLowerCase(ExtensionOf(FileName));
    for (const TFileFormat& format : TFileFormatsList()) {
        if (format.Extension == key) {
            // The pointer stays valid, since the table is static and never changes.
            return &format;
        }
    }
    return nullptr;
}

const TFileFormat& FileFormatOf(const std::string& FileName) {
    const TFileFormat* format = FindFileFormat(FileName);
    if (format == nullptr) {
        // The message shows the extension as the caller wrote it, not in lower case.
        throw EInvalidGraphic(
            Format("Unknown picture file extension (.%s)", ExtensionOf(FileName).c_str()));
    }
    return *format;
}

}  // namespace vcl
