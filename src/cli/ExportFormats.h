// The screen in other formats: a C header, the raw bytes, PBM, PNG, XBM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/ScreenFile.h"

namespace cli {

enum class ExportFormat { Bit, C, Bin, Pbm, Png, Xbm };

std::optional<ExportFormat> ParseExportFormat(const std::string& name);
// The file extension for outputs named by vux itself (with the dot).
std::string ExtensionOf(ExportFormat format);

// A valid C identifier made from text: other characters become '_', and a
// leading digit (or nothing at all) gets a '_' in front.
std::string IdentifierFrom(const std::string& text);
bool IsIdentifier(const std::string& text);

// The bytes of the screen in the format; name is the C or XBM identifier.
std::vector<std::uint8_t> Export(const screen::ScreenBytes& pixels, ExportFormat format,
                                 const std::string& name);

// The screen as rows of '#' (black) and '.' (white).
std::vector<std::string> AsciiRows(const screen::ScreenBytes& pixels);

}  // namespace cli
