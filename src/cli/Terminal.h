// The screen drawn as text for a terminal.
#pragma once

#include <string>

#include "screen/ScreenFile.h"

namespace cli {

struct ShowStyle {
    bool ascii = false;  // '#' and '.' a pixel, instead of Unicode half blocks
    bool grid = false;   // a rule and the page number where each page starts
};

// A framed picture of the screen, black pixels as ink. With half blocks one
// line holds two rows, so a page of eight rows is four lines.
std::string RenderForTerminal(const screen::ScreenBytes& pixels, const ShowStyle& style);

}  // namespace cli
