// A picture in other formats: the raw bytes, PBM, PNG, XBM. C headers, which
// may hold several pictures, are made by CSource.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Layouts.h"
#include "render/MonoImage.h"

namespace cli {

enum class ExportFormat { Bit, C, Bin, Pbm, Png, Xbm };

std::optional<ExportFormat> ParseExportFormat(const std::string& name);
// The file extension for outputs named by vux itself (with the dot).
std::string ExtensionOf(ExportFormat format);

// The bytes of the picture in any format but C: a screen file (the picture
// must be 96 x 48), the bytes of the layout (bin; the picture is the layout's
// size), or a picture file of the picture's size. name is the XBM identifier.
std::vector<std::uint8_t> Export(const render::MonoImage& picture, ExportFormat format,
                                 const std::string& name, const Layout& layout);

}  // namespace cli
