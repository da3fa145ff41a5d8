// A picture in other formats: the raw bytes, PBM, PNG, XBM, BMP. C headers, which
// may hold several pictures, are made by CSource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/Layouts.h"
#include "render/MonoImage.h"
#include "render/NameTable.h"

namespace formats {

enum class ExportFormat { Bit, C, Bin, Pbm, Png, Xbm, Bmp, Gif };

// As --to names them; bit is what convert writes.
inline constexpr render::NameTable kExportFormats{std::to_array<render::Named<ExportFormat>>({
    {ExportFormat::Bit, "bit"},
    {ExportFormat::C, "c"},
    {ExportFormat::Bin, "bin"},
    {ExportFormat::Pbm, "pbm"},
    {ExportFormat::Png, "png"},
    {ExportFormat::Xbm, "xbm"},
    {ExportFormat::Bmp, "bmp"},
    {ExportFormat::Gif, "gif"},
})};

// The names --to takes: all but bit, "c, bin, pbm, png, xbm, bmp or gif".
std::string ExportFormatNames();

// The file extension for outputs named by vux itself (with the dot): the
// format's name, but .h for C.
std::string ExtensionOf(ExportFormat format);

// The bytes of the picture in any format but C: a screen file (the picture
// must be 96 x 48), the bytes of the layout (bin; the picture is the layout's
// size), or a picture file of the picture's size (a GIF of one frame: a
// still). name is the XBM identifier.
std::vector<std::uint8_t> Export(const render::MonoImage& picture, ExportFormat format,
                                 const std::string& name, const Layout& layout);

// True for the formats whose one file holds every frame of an input (and,
// with -o, of all inputs): C, GIF, and bin when compressed.
bool HoldsFrames(ExportFormat format, bool compressed);

}  // namespace formats
