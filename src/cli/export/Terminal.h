// A picture drawn as text for a terminal.
#pragma once

#include <string>

#include "render/MonoImage.h"

namespace cli {

struct ShowStyle {
    bool ascii = false;  // '#' and '.' a pixel, instead of Unicode half blocks
    bool grid = false;   // a rule and the page number where each page starts
};

// The picture framed, black pixels as ink. With half blocks one line holds
// two rows, so a page of eight rows is four lines.
std::string RenderForTerminal(const render::MonoImage& pixels, const ShowStyle& style);

}  // namespace cli
