// The fonts the system has that the editor's Text tool can write in: on
// Linux those fontconfig lists in the formats vux reads (TrueType, PCF,
// BDF), on Windows the TrueType fonts of the Fonts folder; none in the web
// page, where a font comes from a file the user picks.
#pragma once

#include <string>
#include <vector>

namespace app {

struct SystemFont {
    std::string title;  // "DejaVu Sans Bold", "Terminus 16 px"
    std::string path;
};

// A font's title from fontconfig's family, style and format: the family,
// with the style unless it is the plain one (Medium only in the X bitmap
// fonts, PCF and BDF, as vux names them; in TrueType a weight of its own).
std::string SystemFontTitle(const std::string& family, const std::string& style,
                            const std::string& format);

// By title, each title once.
std::vector<SystemFont> SystemFonts();

}  // namespace app
