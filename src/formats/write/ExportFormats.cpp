/*
 * Turns one picture into the bytes of a single output format and answers what the formats are
 * called and can hold. Export is the dispatcher: raw layouts go through Pack, picture formats
 * through their own writers, and XBM text is built here and copied out as bytes. C output is
 * refused there with an exception. No state is kept between calls.
 */
#include "formats/write/ExportFormats.h"

#include <cstdio>
#include <stdexcept>

#include "formats/write/BmpWriter.h"
#include "formats/write/GifWriter.h"
#include "formats/write/PbmWriter.h"
#include "formats/write/PngWriter.h"

namespace formats {

namespace {

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

// XBM: rows from the top, leftmost pixel in the lowest bit, 12 bytes a line.
std::string Xbm(const render::MonoImage& picture, const std::string& name) {
    const Layout layout{
        .width = picture.width, .height = picture.height, .packing = Packing::RowsLsb};
    const std::vector<std::uint8_t> bytes = Pack(picture, layout);
    std::string out;
    out += "#define " + name + "_width " + std::to_string(picture.width) + "\n";
    out += "#define " + name + "_height " + std::to_string(picture.height) + "\n";
    out += "static unsigned char " + name + "_bits[] = {\n";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += (i % 12 == 0 ? "    " : " ") + Hex(bytes[i]);
        // The last byte is tested first, so a count of 24 ends without a comma although its index,
        // 23, would also end a row.
        out += i + 1 == bytes.size() ? "\n" : (i % 12 == 11 ? ",\n" : ",");
    }
    out += "};\n";
    return out;
}

}  // namespace

std::string ExportFormatNames() {
    return kExportFormats.List([](ExportFormat f) { return f == ExportFormat::Bit; });
}

std::string ExtensionOf(ExportFormat format) {
    if (format == ExportFormat::C) {
        return ".h";
    }
    std::string extension = ".";
    extension += kExportFormats.Name(format);
    return extension;
}

std::vector<std::uint8_t> Export(const render::MonoImage& picture, ExportFormat format,
                                 const std::string& name, const Layout& layout) {
    switch (format) {
        case ExportFormat::Bit:
            // The caller's layout is ignored: a screen file has the default one, and the picture
            // must match it.
            return Pack(picture, Layout{});
        case ExportFormat::Bin:
            return Pack(picture, layout);
        case ExportFormat::Pbm:
            return WritePbm(picture);
        case ExportFormat::Png:
            return WritePng(picture);
        case ExportFormat::Bmp:
            return WriteBmp(picture);
        case ExportFormat::Gif:
            return WriteGif({picture}, {});
        case ExportFormat::Xbm: {
            const std::string text = Xbm(picture, name);
            return {text.begin(), text.end()};
        }
        case ExportFormat::C:
            // Falls through to the throw, so a request for C fails loudly instead of returning
            // empty bytes.
            break;
    }
    throw std::logic_error("C output holds several pictures: see CSource");
}

bool HoldsFrames(ExportFormat format, bool compressed) {
    // Uncompressed bin is the bare bytes of one picture, as Export packs them.
    return format == ExportFormat::C || format == ExportFormat::Gif ||
           (format == ExportFormat::Bin && compressed);
}

}  // namespace formats
